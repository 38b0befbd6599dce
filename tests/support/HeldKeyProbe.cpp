// A Morvane program in the terminal that shows which keys InputManager::isKeyDown holds, and logs
// each change ("HeldKeyProbe: D held", "HeldKeyProbe: D let go"); Q ends it. For the end-to-end
// tests that hold keys down in tmux and in kitty.
#include <morvane/Morvane.h>

#include <string>

namespace {

struct ProbedKey {
    mv::Keyboard::Key key;
    const char* name;
};

// Both loops and the log text read from this table, so a row added here is polled, logged and
// drawn without other changes.
const ProbedKey PROBED[] = {{mv::Keyboard::D, "D"},           {mv::Keyboard::F, "F"},
                            {mv::Keyboard::LEFTARROW, "LEFT"}, {mv::Keyboard::RIGHTARROW, "RIGHT"},
                            {mv::Keyboard::SPACE, "SPACE"}};
// Taken from the table's size (5 now), so m_held has one slot for each row.
constexpr int PROBED_COUNT = sizeof(PROBED) / sizeof(PROBED[0]);

class Probe : public mv::Object {
public:
    Probe() {
        setType("probe");
        setCollisionMode(mv::INTANGIBLE);
    }

    // Keyboard events serve only to quit. The held keys are asked for once a step, so the log
    // shows what isKeyDown answers, not what the events suggest.
    int handleEvent(const mv::Event* event) override {
        if (event->getType() == mv::KEYBOARD_EVENT_TYPE) {
            const auto* keyboard = static_cast<const mv::EventKeyboard*>(event);
            if (keyboard->getKey() == mv::Keyboard::Q && keyboard->getAction() == mv::KEY_PRESSED)
                mv::GameManager::getInstance().setQuit(true);
            return 1;
        }
        if (event->getType() != mv::STEP_EVENT_TYPE)
            return 0;
        for (int i = 0; i < PROBED_COUNT; ++i) {
            const bool held = mv::InputManager::getInstance().isKeyDown(PROBED[i].key);
            // Logs only when the answer differs from the last step's: a key held for 30 steps
            // gives one "held" line and one "let go".
            if (held != m_held[i])
                mv::LogManager::getInstance().logMessage("HeldKeyProbe: %s %s", PROBED[i].name, held ? "held" : "let go");
            m_held[i] = held;
        }
        return 1;
    }

    int draw() override {
        std::string text = "held:";
        for (int i = 0; i < PROBED_COUNT; ++i)
            if (m_held[i])
                text += std::string(" ") + PROBED[i].name;
        return mv::DisplayManager::getInstance().drawScreenString(mv::Vec2(2, 2), text, mv::WHITE);
    }

private:
    // All false at first, so a key already down at the first step is logged as held.
    bool m_held[PROBED_COUNT] = {};
};

} // namespace

int main() {
    mv::GameManager& game = mv::GameManager::getInstance();
    game.startUp(mv::TERMINAL_BACKEND);
    // Ends with 1 when the display runs on another back end than the one asked for.
    if (mv::DisplayManager::getInstance().getBackend() != mv::TERMINAL_BACKEND)
        return 1;
    mv::LogManager::getInstance().setAutoFlush(true);
    new Probe;
    game.run();
    return 0;
}
