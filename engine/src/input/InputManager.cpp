/*
 * Takes events from the open back end and turns them into held-key state, run flags and events for
 * the world. pollInput drains the back end into handleInput, which first records the event through
 * track and then decides from the pause state whether the world hears of it. The query methods
 * read the same shared InputState, so a world handler that asks isKeyDown finds the event it is
 * being told of already counted. startUp brings the display up first, because the back end belongs
 * to it.
 */
#include <morvane/input/InputManager.h>

#include <morvane/core/LogManager.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/world/EventKeyboard.h>
#include <morvane/world/EventMouse.h>
#include <morvane/world/WorldManager.h>

#include "backend/Backend.h"
#include "core/RunState.h"
#include "display/DisplayState.h"
#include "input/InputDelivery.h"
#include "input/InputReset.h"
#include "input/KeyNames.h"

namespace mv {

namespace {

// The arrays are indexed by the enum value itself, so NUM0 and MIDDLE have to remain the highest
// values of their enums.
constexpr int KEY_COUNT = Keyboard::NUM0 + 1;
constexpr int BUTTON_COUNT = MIDDLE + 1;

// What is held down and where the pointer is, as the events so far tell; and what a game asked.
struct InputState {
    bool keys[KEY_COUNT] = {};
    // Pressed during the last poll, however briefly held.
    bool pressed[KEY_COUNT] = {};
    bool buttons[BUTTON_COUNT] = {};
    Vec2 pointer;
    bool keyRepeat = false;
    bool releasesAndWheel = false;
    bool keysHeardWhilePaused = false;
    // The focus loss paused the game, so getting the focus back resumes it; a pause the game made
    // itself outlasts the focus going and coming back.
    bool pausedByFocus = false;

    // The pressed array is left as it is: a key tapped just before the focus went still answers
    // wasKeyPressed until the next poll.
    void letGoOfEverything() {
        for (bool& key : keys)
            key = false;
        for (bool& button : buttons)
            button = false;
    }
};

InputState& inputState() {
    static InputState state;
    return state;
}

// A key or button value outside the array is ignored, so a back end may report one the engine has
// no place for.
void setHeld(bool* held, int count, int which, bool down) {
    if (which >= 0 && which < count)
        held[which] = down;
}

bool isHeld(const bool* held, int count, int which) { return which >= 0 && which < count && held[which]; }

const char* buttonLogName(MouseButton button) {
    switch (button) {
        case LEFT: return "LEFT";
        case RIGHT: return "RIGHT";
        case MIDDLE: return "MIDDLE";
        default: return "UNDEFINED_MOUSE_BUTTON";
    }
}

// The event lives on this stack frame, so a receiver must not keep its address after the
// broadcast. The log line follows the broadcast and therefore comes after anything the handlers
// log.
void broadcastKey(Keyboard::Key key, KeyboardAction action) {
    EventKeyboard event;
    event.setKey(key);
    event.setAction(action);
    WorldManager::getInstance().broadcastEvent(&event);
    LogManager& log = LogManager::getInstance();
    if (action == KEY_PRESSED)
        log.logMessage("Key Pressed %s", keyLogName(event.getKey()));
    else
        log.logMessage("Keyboard Released");
}

void broadcastMouse(MouseAction action, MouseButton button, Vec2 position, float wheelDelta = 0) {
    EventMouse mouse;
    mouse.setAction(action);
    mouse.setButton(button);
    mouse.setPosition(position);
    mouse.setWheelDelta(wheelDelta);
    WorldManager::getInstance().broadcastEvent(&mouse);
}

// Kept whether or not the world hears the event, so that what is held stays true while paused.
void track(const InputEvent& input) {
    InputState& state = inputState();
    switch (input.kind) {
        // The release of a held key may go to another window once the focus is gone; without this
        // the key would stay down.
        case InputEvent::FOCUS_LOST: state.letGoOfEverything(); break;
        case InputEvent::KEY_PRESS:
        case InputEvent::KEY_RELEASE:
            setHeld(state.keys, KEY_COUNT, input.key, input.kind == InputEvent::KEY_PRESS);
            // A release does not undo this. A key pressed and let go within one poll ends with
            // isKeyDown false and wasKeyPressed true.
            if (input.kind == InputEvent::KEY_PRESS)
                setHeld(state.pressed, KEY_COUNT, input.key, true);
            break;
        case InputEvent::BUTTON_DOWN:
        case InputEvent::BUTTON_UP:
            setHeld(state.buttons, BUTTON_COUNT, input.button, input.kind == InputEvent::BUTTON_DOWN);
            state.pointer = input.position;
            break;
        case InputEvent::POINTER_MOVED:
        case InputEvent::WHEEL_TURNED: state.pointer = input.position; break;
        default: break;
    }
}

void handleInput(const InputEvent& input) {
    track(input);
    RunState& run = runState();
    InputState& state = inputState();
    // A paused world hears nothing: a pointer crossing the unfocused window moves no one.
    const bool heard = !run.paused;
    // The exception covers keys only: mouse events stay unheard while paused whatever this setting
    // says.
    const bool keysHeard = heard || state.keysHeardWhilePaused;
    switch (input.kind) {
        // Only raises a flag, paused or not; the events still waiting in this poll are handled as
        // usual.
        case InputEvent::CLOSED: run.quit = true; break;
        case InputEvent::FOCUS_LOST:
            // Set only when the loss itself does the pausing. If the game had already paused, this
            // stays false and regaining the focus leaves the pause alone. A second loss in a row
            // finds the run paused, and the first operand keeps the true from the first.
            state.pausedByFocus = state.pausedByFocus || !run.paused;
            run.paused = true;
            break;
        case InputEvent::FOCUS_GAINED:
            if (state.pausedByFocus)
                run.paused = false;
            state.pausedByFocus = false;
            break;
        case InputEvent::KEY_PRESS:
            if (keysHeard)
                broadcastKey(input.key, KEY_PRESSED);
            break;
        case InputEvent::KEY_RELEASE:
            if (keysHeard)
                broadcastKey(input.key, KEY_RELEASED);
            break;
        // Clicks and moves reach an unpaused world by default; releases and wheel turns also need
        // setMouseReleasesAndWheel.
        case InputEvent::BUTTON_DOWN:
            if (!heard)
                break;
            LogManager::getInstance().logMessage("Mouse clicked Button %s", buttonLogName(input.button));
            broadcastMouse(CLICKED, input.button, input.position);
            break;
        case InputEvent::POINTER_MOVED:
            if (heard)
                broadcastMouse(MOVED, UNDEFINED_MOUSE_BUTTON, input.position);
            break;
        case InputEvent::BUTTON_UP:
            if (heard && inputState().releasesAndWheel)
                broadcastMouse(RELEASED, input.button, input.position);
            break;
        case InputEvent::WHEEL_TURNED:
            if (heard && inputState().releasesAndWheel)
                broadcastMouse(WHEEL, UNDEFINED_MOUSE_BUTTON, input.position, input.wheelDelta);
            break;
    }
}

} // namespace

// Replaces the whole state with a fresh one, the three settings included. An open back end is not
// told, so its key repeat changes only at the next startUp or setKeyRepeat.
void resetInputState() { inputState() = InputState(); }
void deliverInputEvent(const InputEvent& event) { handleInput(event); }

// The state is built first, so that it outlives the manager at exit.
InputManager::InputManager() {
    inputState();
    setType("InputManager");
}
InputManager::~InputManager() = default;

InputManager& InputManager::getInstance() {
    static InputManager instance;
    return instance;
}

// A display that is already up returns 0 from its own startUp, so it may be started before this or
// by this. If it fails, input is not marked as started, even though a headless fallback may be
// open.
int InputManager::startUp() {
    if (DisplayManager::getInstance().startUp() != 0)
        return -1;
    // Applies a choice that was made while no back end was open.
    if (Backend* backend = openBackend())
        backend->setKeyRepeat(inputState().keyRepeat);
    setStarted(true);
    return 0;
}

// Turns repeat on in the back end but keeps the stored choice, which the next startUp applies
// again. This takes effect only while the display is still open, so input should be shut down
// before it.
void InputManager::shutDown() {
    if (Backend* backend = openBackend())
        backend->setKeyRepeat(true);
    setStarted(false);
}

void InputManager::pollInput() {
    Backend* backend = openBackend();
    if (!backend)
        return;
    // Cleared once per poll, before any event is read, so that presses from the whole batch add
    // up. deliverInputEvent clears nothing: presses handed in that way last until the next poll
    // with an open back end.
    for (bool& key : inputState().pressed)
        key = false;
    InputEvent input;
    while (backend->pollEvent(input))
        handleInput(input);
}


bool InputManager::isKeyDown(Keyboard::Key key) const { return isHeld(inputState().keys, KEY_COUNT, key); }

bool InputManager::wasKeyPressed(Keyboard::Key key) const { return isHeld(inputState().pressed, KEY_COUNT, key); }

bool InputManager::isMouseButtonDown(MouseButton button) const {
    return isHeld(inputState().buttons, BUTTON_COUNT, button);
}

// The position from the latest button, move or wheel event, tracked even while the world is
// paused.
Vec2 InputManager::getMousePosition() const { return inputState().pointer; }

void InputManager::setKeyRepeat(bool repeat) {
    inputState().keyRepeat = repeat;
    if (Backend* backend = openBackend())
        backend->setKeyRepeat(repeat);
}

bool InputManager::getKeyRepeat() const { return inputState().keyRepeat; }
void InputManager::setKeysHeardWhilePaused(bool heard) { inputState().keysHeardWhilePaused = heard; }
void InputManager::setMouseReleasesAndWheel(bool broadcast) { inputState().releasesAndWheel = broadcast; }
bool InputManager::getMouseReleasesAndWheel() const { return inputState().releasesAndWheel; }

} // namespace mv
