// Opens the terminal back end directly and shows a title line, a moving pattern and the pointer,
// writing every input event to morvane.log; Q or Escape ends it. For trying the back end in a
// terminal and for the end-to-end tests that drive it through tmux.
#include "backend/CellFrame.h"
#include "backend/terminal/TerminalBackend.h"

#include <morvane/core/LogManager.h>
#include <morvane/core/Color.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

const char* const TITLE = "Morvane terminal demo      P: play      Q: quit";

// The switch has no default, so a compiler that warns about unhandled enum values can point at a
// kind added later. The "?" covers a value outside the enum.
const char* kindName(mv::InputEvent::Kind kind) {
    switch (kind) {
    case mv::InputEvent::CLOSED:
        return "closed";
    case mv::InputEvent::FOCUS_LOST:
        return "focus lost";
    case mv::InputEvent::FOCUS_GAINED:
        return "focus gained";
    case mv::InputEvent::KEY_PRESS:
        return "key pressed";
    case mv::InputEvent::KEY_RELEASE:
        return "key released";
    case mv::InputEvent::BUTTON_DOWN:
        return "mouse pressed";
    case mv::InputEvent::BUTTON_UP:
        return "mouse released";
    case mv::InputEvent::POINTER_MOVED:
        return "mouse moved";
    case mv::InputEvent::WHEEL_TURNED:
        return "mouse wheel";
    }
    return "?";
}

// "key pressed 31", "mouse moved 9 4", "mouse pressed 0 at 9 4", "mouse wheel 1 at 9 4".
std::string describe(const mv::InputEvent& event) {
    std::string text = kindName(event.kind);
    // The casts cut the fraction, so a pointer at 9.7, 4.2 reads "9 4".
    const std::string at = std::to_string(static_cast<int>(event.position.getX())) + " " +
                           std::to_string(static_cast<int>(event.position.getY()));
    switch (event.kind) {
    case mv::InputEvent::KEY_PRESS:
    case mv::InputEvent::KEY_RELEASE:
        return text + " " + std::to_string(static_cast<int>(event.key));
    case mv::InputEvent::POINTER_MOVED:
        return text + " " + at;
    case mv::InputEvent::BUTTON_DOWN:
    case mv::InputEvent::BUTTON_UP:
        return text + " " + std::to_string(static_cast<int>(event.button)) + " at " + at;
    case mv::InputEvent::WHEEL_TURNED:
        return text + " " + std::to_string(static_cast<int>(event.wheelDelta)) + " at " + at;
    // Closing and the focus changes carry no data worth printing, so their name is the whole text.
    default:
        return text;
    }
}

// One character a cell on a single row; text is neither wrapped nor cut here.
void addText(mv::CellFrame& frame, float x, float y, const std::string& text, int color) {
    for (std::size_t i = 0; i < text.size(); ++i)
        frame.add(x + static_cast<float>(i), y, text[i], color);
}

// A block of colours sliding across the screen at a fractional speed, and a wave below it.
void addPattern(mv::CellFrame& frame, int step) {
    // The left edge moves 0.8 of a cell a step: -20 at step 0, 0 at step 25 and 139.2 at step 199,
    // after which it starts again. At -20 the 16 columns end at -5, so the block begins wholly off
    // the left edge.
    const float left = static_cast<float>(step % 200) * 0.8f - 20.0f;
    // Cells with the same row + column share a colour, which makes diagonal stripes of the seven
    // values from mv::RED on.
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 16; ++column)
            frame.add(left + static_cast<float>(column), 20.0f + static_cast<float>(row), "<#>"[column % 3],
                      mv::RED + (row + column) % 7);
    for (int column = 0; column < frame.getColumns(); ++column) {
        // A triangle wave 12 columns long, between rows 30 and 36. At step 0, column 4 gives row
        // 34 and column 9 gives 12 - 9 = 3, so row 33. A higher step shifts the wave to the left.
        const int height = (column + step) % 12;
        frame.add(static_cast<float>(column), 30.0f + static_cast<float>(height < 6 ? height : 12 - height), '~', mv::CYAN);
    }
}

} // namespace

int main() {
    mv::LogManager& log = mv::LogManager::getInstance();
    log.startUp();
    log.setAutoFlush(true);

    mv::BackendSettings settings;
    mv::TerminalBackend terminal;
    if (terminal.open(settings) != 0) {
        // A size that was measured but cannot hold the needed one gets its own message; no
        // measured size, or one large enough, gets the general message.
        if (terminal.getFoundSize().columns > 0 && !terminal.getFoundSize().holds(terminal.getNeededSize()))
            std::fprintf(stderr, "%s\n", mv::terminalTooSmallMessage(terminal.getFoundSize(), terminal.getNeededSize()).c_str());
        else
            std::fprintf(stderr, "The terminal demo needs a terminal on standard input and output.\n");
        return 1;
    }
    log.logMessage("TerminalDemo: open");

    mv::CellFrame frame(settings.columns, settings.rows);
    // Outside the grid until the first pointer move gives it a cell.
    mv::Vec2 pointer(-1, -1);
    std::string lastEvent = "no input yet";
    bool paused = false;
    int step = 0;
    auto next = std::chrono::steady_clock::now();
    for (;;) {
        mv::InputEvent event;
        // Takes all waiting input before drawing, so a burst of events costs one frame. Each is
        // logged, but only the last is shown.
        while (terminal.pollEvent(event)) {
            lastEvent = describe(event);
            log.logMessage("TerminalDemo: %s", lastEvent.c_str());
            if (event.kind == mv::InputEvent::POINTER_MOVED)
                pointer = event.position;
            // Losing the focus stops both drawing and step, so the pattern later goes on from
            // where it stood. Polling continues, or the focus gained event could never end the
            // pause.
            if (event.kind == mv::InputEvent::FOCUS_LOST)
                paused = true;
            if (event.kind == mv::InputEvent::FOCUS_GAINED)
                paused = false;
            const bool quitKey = event.kind == mv::InputEvent::KEY_PRESS &&
                                 (event.key == mv::Keyboard::Q || event.key == mv::Keyboard::ESCAPE);
            if (quitKey || event.kind == mv::InputEvent::CLOSED) {
                // The terminal is closed before the line is logged, so "closed" in the log means
                // that close has returned.
                terminal.close();
                log.logMessage("TerminalDemo: closed");
                return 0;
            }
        }
        if (!paused) {
            frame.clear();
            addText(frame, 56.0f, 8.0f, TITLE, mv::WHITE);
            addPattern(frame, step++);
            addText(frame, 2.0f, 44.0f, "last event: " + lastEvent, mv::YELLOW);
            frame.add(pointer.getX(), pointer.getY(), '+', mv::GREEN);
            terminal.present(frame);
        }
        // The deadline moves 33 ms from the last deadline, not from now, so drawing time does not
        // stretch the period. After a slow frame the sleep returns at once until the loop has
        // caught up.
        next += std::chrono::milliseconds(33);
        std::this_thread::sleep_until(next);
    }
}
