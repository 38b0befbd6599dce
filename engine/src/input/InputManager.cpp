#include <morvane/input/InputManager.h>

#include <morvane/core/LogManager.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/world/EventKeyboard.h>
#include <morvane/world/EventMouse.h>
#include <morvane/world/WorldManager.h>

#include "backend/Backend.h"
#include "core/RunState.h"
#include "display/DisplayState.h"
#include "input/KeyNames.h"

#if MORVANE_HAVE_DESKTOP
#include "backend/desktop/DesktopEvents.h"
#endif

namespace mv {

namespace {

const char* buttonLogName(MouseButton button) {
    switch (button) {
        case LEFT: return "LEFT";
        case RIGHT: return "RIGHT";
        case MIDDLE: return "MIDDLE";
        default: return "UNDEFINED_MOUSE_BUTTON";
    }
}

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

void broadcastMouse(MouseAction action, MouseButton button, Vec2 position) {
    EventMouse mouse;
    mouse.setAction(action);
    mouse.setButton(button);
    mouse.setPosition(position);
    WorldManager::getInstance().broadcastEvent(&mouse);
}

void handleInput(const InputEvent& input) {
    RunState& run = runState();
    // A paused world hears nothing: a pointer crossing the unfocused window moves no one.
    const bool heard = !run.paused;
    switch (input.kind) {
        case InputEvent::CLOSED: run.quit = true; break;
        case InputEvent::FOCUS_LOST: run.paused = true; break;
        case InputEvent::FOCUS_GAINED: run.paused = false; break;
        case InputEvent::KEY_PRESSED:
            if (heard)
                broadcastKey(input.key, KEY_PRESSED);
            break;
        case InputEvent::KEY_RELEASED:
            if (heard)
                broadcastKey(input.key, KEY_RELEASED);
            break;
        case InputEvent::MOUSE_PRESSED:
            if (!heard)
                break;
            LogManager::getInstance().logMessage("Mouse clicked Button %s", buttonLogName(input.button));
            broadcastMouse(CLICKED, input.button, input.position);
            break;
        case InputEvent::MOUSE_MOVED:
            if (heard)
                broadcastMouse(MOVED, UNDEFINED_MOUSE_BUTTON, input.position);
            break;
        case InputEvent::MOUSE_RELEASED:
        case InputEvent::MOUSE_WHEEL: break;
    }
}

} // namespace

InputManager::InputManager() { setType("InputManager"); }
InputManager::~InputManager() = default;

InputManager& InputManager::getInstance() {
    static InputManager instance;
    return instance;
}

int InputManager::startUp() {
    if (DisplayManager::getInstance().startUp() != 0)
        return -1;
    if (Backend* backend = openBackend())
        backend->setKeyRepeat(false);
    setStarted(true);
    return 0;
}

void InputManager::shutDown() {
    if (Backend* backend = openBackend())
        backend->setKeyRepeat(true);
    setStarted(false);
}

void InputManager::pollInput() {
    Backend* backend = openBackend();
    if (!backend)
        return;
    InputEvent input;
    while (backend->pollEvent(input))
        handleInput(input);
}

void InputManager::handleWindowEvent(const sf::Event& event) {
#if MORVANE_HAVE_DESKTOP
    InputEvent input;
    if (translateDesktopEvent(event, input))
        handleInput(input);
#else
    (void)event;
#endif
}

} // namespace mv
