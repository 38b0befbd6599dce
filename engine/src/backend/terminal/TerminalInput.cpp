#include "backend/terminal/TerminalInput.h"

#include "backend/terminal/MouseReport.h"
#include "backend/terminal/TerminalKeys.h"

#include <curses.h>

namespace mv {

namespace {

constexpr int ESCAPE_BYTE = 27;
constexpr int CONTROL_C = 3;
// The longest unknown sequence read past before giving up on finding its end.
constexpr int MAX_SEQUENCE = 32;

InputEvent keyEvent(InputEvent::Kind kind, Keyboard::Key key) {
    InputEvent event;
    event.kind = kind;
    event.key = key;
    return event;
}

// A CSI sequence ends at its first byte from '@' to '~'.
bool endsControlSequence(int code) { return code >= 0x40 && code <= 0x7e; }

} // namespace

void TerminalInput::teachKeys() {
    define_key("\033[<", TerminalKeys::MOUSE_REPORT);
    define_key("\033[A", KEY_UP);
    define_key("\033[B", KEY_DOWN);
    define_key("\033[C", KEY_RIGHT);
    define_key("\033[D", KEY_LEFT);
    define_key("\033Om", TerminalKeys::KEYPAD_MINUS);
}

void TerminalInput::setOrigin(int column, int row) {
    m_originColumn = column;
    m_originRow = row;
}

bool TerminalInput::read(std::deque<InputEvent>& events) {
    bool resized = false;
    if (m_readingReport && !readReport(events))
        return false;
    for (int code = wgetch(stdscr); code != ERR; code = wgetch(stdscr)) {
        if (code == KEY_RESIZE) {
            resized = true;
        } else if (code == TerminalKeys::MOUSE_REPORT) {
            m_readingReport = true;
            m_report.clear();
            if (!readReport(events))
                break;
        } else if (code == ESCAPE_BYTE) {
            readEscape(events);
        } else if (code == CONTROL_C) {
            events.push_back(keyEvent(InputEvent::CLOSED, Keyboard::UNDEFINED_KEY));
        } else {
            addKey(TerminalKeys::fromCode(code), events);
        }
    }
    return resized;
}

void TerminalInput::addKey(Keyboard::Key key, std::deque<InputEvent>& events) {
    events.push_back(keyEvent(InputEvent::KEY_PRESS, key));
    events.push_back(keyEvent(InputEvent::KEY_RELEASE, key));
}

// ncurses hands back an Escape either alone, after waiting ESCDELAY for more, or as the first byte
// of a sequence it does not know, with the rest already waiting.
void TerminalInput::readEscape(std::deque<InputEvent>& events) {
    const int next = wgetch(stdscr);
    if (next == ERR || next == ESCAPE_BYTE) {
        addKey(Keyboard::ESCAPE, events);
        if (next == ESCAPE_BYTE)
            ungetch(next);
        return;
    }
    if (next == '[') {
        int code = wgetch(stdscr);
        for (int read = 1; code != ERR && !endsControlSequence(code) && read < MAX_SEQUENCE; ++read)
            code = wgetch(stdscr);
        addKey(Keyboard::UNDEFINED_KEY, events);
    } else if (next == 'O') {
        wgetch(stdscr);
        addKey(Keyboard::UNDEFINED_KEY, events);
    } else {
        // Escape before a key is Alt held with it, which the engine has no key for: the key alone.
        ungetch(next);
    }
}

bool TerminalInput::readReport(std::deque<InputEvent>& events) {
    for (int code = wgetch(stdscr); code != ERR; code = wgetch(stdscr)) {
        const bool partOfReport =
            code <= 0x7f && ((code >= '0' && code <= '9') || code == ';' || MouseReport::isFinal(static_cast<char>(code)));
        if (!partOfReport) {
            // Not a report after all: drop what was read and let the byte be read on its own.
            m_readingReport = false;
            ungetch(code);
            return true;
        }
        if (m_report.size() < MouseReport::MAX_LENGTH)
            m_report.push_back(static_cast<char>(code));
        if (MouseReport::isFinal(static_cast<char>(code))) {
            m_readingReport = false;
            InputEvent event;
            if (MouseReport::decode(m_report.data(), m_report.size(), m_originColumn, m_originRow, event))
                events.push_back(event);
            return true;
        }
    }
    return false;
}

} // namespace mv
