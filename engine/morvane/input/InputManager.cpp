/*
 * Turns window events into the engine's own and broadcasts them to the world. pollInput() empties
 * the window's queue through handleWindowEvent(), which deals with closing, focus and resizing
 * itself and passes on keys and the mouse only if the pause state allows it. The window belongs to
 * the DisplayManager, so startUp() brings that up first.
 */
#include <morvane/input/InputManager.h>

#include <morvane/core/GameManager.h>
#include <morvane/core/LogManager.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/input/KeyTable.h>
#include <morvane/world/EventKeyboard.h>
#include <morvane/world/EventMouse.h>
#include <morvane/world/WorldManager.h>

namespace mv {

namespace {

MouseButton translateButton(sf::Mouse::Button button) {
    switch (button) {
        case sf::Mouse::Left: return LEFT;
        case sf::Mouse::Right: return RIGHT;
        case sf::Mouse::Middle: return MIDDLE;
        default: return UNDEFINED_MOUSE_BUTTON;
    }
}

const char* buttonLogName(MouseButton button) {
    switch (button) {
        case LEFT: return "LEFT";
        case RIGHT: return "RIGHT";
        case MIDDLE: return "MIDDLE";
        default: return "UNDEFINED_MOUSE_BUTTON";
    }
}

void broadcastKey(const sf::Event::KeyEvent& key, KeyboardAction action) {
    // The event lives on the stack, so its address is good only until this function returns.
    EventKeyboard event;
    event.setKey(translateKey(key.code));
    event.setAction(action);
    WorldManager::getInstance().broadcastEvent(&event);
    LogManager& log = LogManager::getInstance();
    if (action == KEY_PRESSED)
        log.logMessage("Key Pressed %s", keyLogName(event.getKey()));
    else
        log.logMessage("Keyboard Released");
}

} // namespace

InputManager::InputManager() : m_keysHeardWhilePaused(false), m_pausedByFocus(false) { setType("InputManager"); }
InputManager::~InputManager() = default;

InputManager& InputManager::getInstance() {
    static InputManager instance;
    return instance;
}

int InputManager::startUp() {
    DisplayManager& display = DisplayManager::getInstance();
    // A display that is already open answers 0, so it may have been started beforehand.
    if (display.startUp() != 0)
        return -1;
    if (display.getWindow())
        display.getWindow()->setKeyRepeatEnabled(false);
    setStarted(true);
    return 0;
}

void InputManager::shutDown() {
    // Key repeat can be restored only while the window exists, so this has to run before the
    // display shuts down.
    if (sf::RenderWindow* window = DisplayManager::getInstance().getWindow())
        window->setKeyRepeatEnabled(true);
    setStarted(false);
}

void InputManager::pollInput() {
    sf::RenderWindow* window = DisplayManager::getInstance().getWindow();
    if (!window)
        return;
    sf::Event event;
    // The pause state is read afresh for each event, so a focus loss in the queue already silences
    // the mouse moves behind it.
    while (window->pollEvent(event))
        handleWindowEvent(event);
}

void InputManager::handleWindowEvent(const sf::Event& event) {
    GameManager& game = GameManager::getInstance();
    // A paused world hears nothing: a pointer crossing the unfocused window moves no one.
    const bool heard = !game.isPaused();
    // The setting lets keys alone through a pause, for instance so that one of them can end it;
    // mouse events go by heard.
    const bool keysHeard = heard || m_keysHeardWhilePaused;
    switch (event.type) {
        case sf::Event::Closed:
            game.setQuit(true);
            break;
        case sf::Event::LostFocus:
            // Remembers whether the focus loss caused the pause. If the game was already paused,
            // the flag stays false and regaining focus leaves it paused; a second loss in a row
            // keeps a flag that is already true.
            m_pausedByFocus = m_pausedByFocus || !game.isPaused();
            game.setPaused(true);
            break;
        case sf::Event::GainedFocus:
            if (m_pausedByFocus)
                game.setPaused(false);
            m_pausedByFocus = false;
            break;
        case sf::Event::KeyPressed:
            if (keysHeard)
                broadcastKey(event.key, KEY_PRESSED);
            break;
        case sf::Event::KeyReleased:
            if (keysHeard)
                broadcastKey(event.key, KEY_RELEASED);
            break;
        case sf::Event::MouseButtonPressed: {
            if (!heard)
                break;
            EventMouse mouse;
            mouse.setAction(CLICKED);
            mouse.setButton(translateButton(event.mouseButton.button));
            LogManager::getInstance().logMessage("Mouse clicked Button %s", buttonLogName(mouse.getButton()));
            mouse.setPosition(pixelsToCells(event.mouseButton.x, event.mouseButton.y));
            WorldManager::getInstance().broadcastEvent(&mouse);
            break;
        }
        case sf::Event::MouseMoved: {
            if (!heard)
                break;
            EventMouse mouse;
            mouse.setAction(MOVED);
            mouse.setPosition(pixelsToCells(event.mouseMove.x, event.mouseMove.y));
            WorldManager::getInstance().broadcastEvent(&mouse);
            break;
        }
        case sf::Event::Resized:
            // The window's new size changes the letterbox, which both drawing and later pointer
            // positions depend on.
            DisplayManager::getInstance().fitViewToWindow();
            break;
        default:
            break;
    }
}

void InputManager::setKeysHeardWhilePaused(bool heard) { m_keysHeardWhilePaused = heard; }

Vec2 pixelsToCells(int x, int y) {
    // The window may show the logical picture scaled; cells are measured in the picture.
    const sf::Vector2f logical = DisplayManager::getInstance().windowToLogical(x, y);
    // Fractions are kept and the view's corner is not added: logical (40, 64) with cells of 16 by
    // 32 gives (2.5, 2), counted from the picture's top-left corner.
    return Vec2(logical.x / cellWidth(), logical.y / cellHeight());
}

} // namespace mv
