/*
 * Drains ncurses and sorts each code into an event, a notice or a piece of an unfinished sequence.
 * read passes codes to take; while m_sequence holds anything, take hands them to continueSequence,
 * which gathers bytes until a mouse report can be decoded or finishSequence can interpret the
 * whole. Keys go through m_held, which decides when they are released. Only after the input is
 * drained does read judge whether a sequence has waited too long, so the caller has to keep
 * polling even when nothing arrives.
 */
#include "backend/terminal/TerminalInput.h"

#include "backend/terminal/ControlSequence.h"
#include "backend/terminal/MouseReport.h"
#include "backend/terminal/TerminalKeys.h"

#include <curses.h>

namespace mv {

namespace {

constexpr int ESCAPE_BYTE = 27;
constexpr int CONTROL_C = 3;
constexpr int CONTROL_Z = 26;
// The longest sequence kept whole; the middle of a longer one is dropped (it means nothing here).
constexpr std::size_t MAX_SEQUENCE = 32;
const std::string MOUSE_INTRODUCER = "\033[<";

bool isPrintable(int code) { return code >= 0x20 && code < 0x7f; }

bool isReportByte(int code) { return (code >= '0' && code <= '9') || code == ';'; }

// The key of "ESC O x", the keypad's and the cursor keys' form in keypad mode.
Keyboard::Key singleShiftKey(int code) {
    if (code == 'M')
        return Keyboard::RETURN;
    if (code == 'm')
        return Keyboard::MINUS;
    return ControlSequence::letterKey(code);
}

} // namespace

// define_key works on the current screen, so that screen must exist before this is called. The
// mouse entry covers only the introducer, because the numbers after it differ from report to
// report; take starts a sequence there and the rest is read byte by byte.
void TerminalInput::teachKeys() {
    define_key(MOUSE_INTRODUCER.c_str(), TerminalKeys::MOUSE_REPORT);
    define_key("\033[I", TerminalKeys::FOCUS_IN);
    define_key("\033[O", TerminalKeys::FOCUS_OUT);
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

// The releases go into a queue that is thrown away, so the game gets no events from here;
// releaseKeys is the call that reports them.
void TerminalInput::forget() {
    std::deque<InputEvent> dropped;
    m_held.releaseAll(dropped);
    m_sequence.clear();
    m_kitty = false;
}

// The loop ends only when wgetch returns ERR, so the screen must be set not to block for input.
TerminalInput::Notices TerminalInput::read(std::deque<InputEvent>& events, long long now) {
    Notices notices;
    for (int code = wgetch(stdscr); code != ERR; code = wgetch(stdscr))
        take(code, now, events, notices);
    // Judged after the loop, so that bytes already waiting can complete the sequence first. Time
    // counts from the sequence's first byte: an Escape read at 0 is still pending at 150 and
    // becomes the key in the first read at 200 or later. With the kitty protocol on, a lone Escape
    // is dropped at 1000 without a key.
    if (!m_sequence.empty()) {
        const long long waited = now - m_sequenceStart;
        if (m_sequence.size() == 1 && !m_kitty && waited >= ESCAPE_WAIT_MS) {
            m_sequence.clear();
            pressKey(Keyboard::ESCAPE, now, events);
        } else if (waited >= SEQUENCE_GIVE_UP_MS) {
            m_sequence.clear();
        }
    }
    // Expiry comes last, so that a repeat read just now counts before its key is judged.
    m_held.expire(now, events);
    return notices;
}

// A resize is handled ahead of the sequence check because ncurses can report it between two bytes
// of a sequence, which must not break that sequence off.
void TerminalInput::take(int code, long long now, std::deque<InputEvent>& events, Notices& notices) {
    if (code == KEY_RESIZE) {
        notices.resized = true;
        return;
    }
    if (!m_sequence.empty()) {
        continueSequence(code, now, events, notices);
        return;
    }
    switch (code) {
    // ncurses has consumed the introducer, so it is put back here and the report looks the same as
    // one gathered byte by byte.
    case TerminalKeys::MOUSE_REPORT:
        m_sequence = MOUSE_INTRODUCER;
        m_sequenceStart = now;
        break;
    case TerminalKeys::FOCUS_IN:
    case TerminalKeys::FOCUS_OUT:
        notices.focus = code == TerminalKeys::FOCUS_IN ? 1 : -1;
        break;
    case ESCAPE_BYTE:
        m_sequence.assign(1, '\033');
        m_sequenceStart = now;
        break;
    case CONTROL_C: {
        InputEvent closed;
        closed.kind = InputEvent::CLOSED;
        events.push_back(closed);
        break;
    }
    case CONTROL_Z:
        notices.suspend = true;
        break;
    default:
        // Under the kitty protocol the sequences ncurses decodes are presses whose release follows;
        // a character byte (pasted text) has none.
        if (m_kitty && code >= KEY_MIN)
            m_held.reported(TerminalKeys::fromCode(code), false, events);
        else
            pressKey(TerminalKeys::fromCode(code), now, events);
        break;
    }
}

// Wherever a byte turns out not to belong, m_sequence is cleared before take is called again;
// otherwise take would send the byte straight back here without end. A second Escape after a lone
// one thus gives the Escape key and begins a new sequence.
void TerminalInput::continueSequence(int code, long long now, std::deque<InputEvent>& events, Notices& notices) {
    if (m_sequence.size() == 1) {
        if (code == '[' || code == 'O') {
            m_sequence.push_back(static_cast<char>(code));
            return;
        }
        m_sequence.clear();
        // Escape before a character is Alt held with it, which the engine has no key for: the key
        // alone. Before anything else it was the Escape key.
        if (!isPrintable(code) && !m_kitty)
            pressKey(Keyboard::ESCAPE, now, events);
        take(code, now, events, notices);
        return;
    }
    // This form has exactly one byte after the O, so the sequence ends here whatever the byte is.
    if (m_sequence[1] == 'O') {
        m_sequence.clear();
        pressKey(singleShiftKey(code), now, events);
        return;
    }
    if (m_sequence.compare(0, MOUSE_INTRODUCER.size(), MOUSE_INTRODUCER) == 0) {
        const bool final = code <= 0x7f && MouseReport::isFinal(static_cast<char>(code));
        if (!final && !isReportByte(code)) {
            // Not a report after all: what was read is dropped and the byte read on its own.
            m_sequence.clear();
            take(code, now, events, notices);
            return;
        }
        // Digits beyond the limit are dropped, but the report still runs to its final byte, so
        // that the surplus does not come out as number keys. The final byte is kept even when the
        // buffer is full.
        if (m_sequence.size() - MOUSE_INTRODUCER.size() < MouseReport::MAX_LENGTH || final)
            m_sequence.push_back(static_cast<char>(code));
        if (!final)
            return;
        InputEvent event;
        const std::size_t start = MOUSE_INTRODUCER.size();
        // For "\033[<35;10;5M" the decoder gets the 8 bytes "35;10;5M", with the origin to turn
        // terminal positions into picture cells.
        if (MouseReport::decode(m_sequence.data() + start, m_sequence.size() - start, m_originColumn, m_originRow, event))
            events.push_back(event);
        m_sequence.clear();
        return;
    }
    if (code <= 0x7f && ControlSequence::isInner(code)) {
        if (m_sequence.size() < MAX_SEQUENCE)
            m_sequence.push_back(static_cast<char>(code));
        return;
    }
    if (code <= 0x7f && ControlSequence::isFinal(code)) {
        m_sequence.push_back(static_cast<char>(code));
        finishSequence(now, events, notices);
        return;
    }
    // A sequence broken off by anything else means nothing; the byte is read on its own.
    m_sequence.clear();
    pressKey(Keyboard::UNDEFINED_KEY, now, events);
    take(code, now, events, notices);
}

// The first two bytes are the Escape and the bracket, so "\033[I" is decoded from "I" alone. The
// buffer is cleared once decoded, before any of the returns below.
void TerminalInput::finishSequence(long long now, std::deque<InputEvent>& events, Notices& notices) {
    const ControlSequence sequence = ControlSequence::decode(m_sequence.data() + 2, m_sequence.size() - 2);
    m_sequence.clear();
    switch (sequence.kind) {
    case ControlSequence::FOCUS_GAINED:
    case ControlSequence::FOCUS_LOST:
        notices.focus = sequence.kind == ControlSequence::FOCUS_GAINED ? 1 : -1;
        return;
    case ControlSequence::KITTY_ANSWER:
        notices.kittyAnswered = true;
        return;
    case ControlSequence::DEVICE_ANSWER:
        return;
    // An unrecognised sequence still counts as a key press, of no particular key.
    case ControlSequence::UNKNOWN:
        pressKey(Keyboard::UNDEFINED_KEY, now, events);
        return;
    case ControlSequence::KEY:
        break;
    }
    // Under the kitty protocol Control-C and Control-Z arrive as sequences instead of the bytes 3
    // and 26, so take's cases for them are matched here. Releases are ignored, and a repeat of
    // Control-Z does not ask for another suspension.
    if (sequence.control && (sequence.character == 'c' || sequence.character == 'z')) {
        if (sequence.action == ControlSequence::RELEASE)
            return;
        if (sequence.character == 'z') {
            notices.suspend = notices.suspend || sequence.action == ControlSequence::PRESS;
            return;
        }
        InputEvent closed;
        closed.kind = InputEvent::CLOSED;
        events.push_back(closed);
        return;
    }
    // Once releases are reported the key is held until its own arrives; otherwise the hold is
    // timed from now.
    if (sequence.hasAction || m_kitty)
        m_held.reported(sequence.key, sequence.action == ControlSequence::RELEASE, events);
    else
        pressKey(sequence.key, now, events);
}

void TerminalInput::pressKey(Keyboard::Key key, long long now, std::deque<InputEvent>& events) { m_held.press(key, now, events); }

} // namespace mv
