#include "backend/terminal/TerminalBackend.h"

#include "backend/OpenFailure.h"
#include "backend/StopRequest.h"
#include "backend/terminal/HeldErrorOutput.h"
#include "backend/terminal/TerminalRestore.h"
#include "backend/terminal/TerminalType.h"

#include <morvane/core/LogManager.h>
#include <morvane/core/Color.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <curses.h>
#include <poll.h>
#include <string>

namespace mv {

namespace {

// Any-motion tracking (1003) reported in the SGR form (1006). No terminal description names these
// modes for every terminal that has them, so they are written as they are.
constexpr char MOUSE_ON[] = "\033[?1003h\033[?1006h";
constexpr char MOUSE_OFF[] = "\033[?1006l\033[?1003l";
// Reports of the terminal's window gaining and losing the player's attention: "ESC [ I", "ESC [ O".
constexpr char FOCUS_ON[] = "\033[?1004h";
constexpr char FOCUS_OFF[] = "\033[?1004l";
// The kitty keyboard protocol: its query, then the device attributes query that every terminal
// answers, so that an answer to the first comes only from a terminal that speaks it.
constexpr char KITTY_QUERY[] = "\033[?u\033[c";
// Escapes unambiguous (1), event types: presses, repeats and releases (2), every key as a sequence
// (8), so that letters are released too. Pushed on the alternate screen's own stack, and popped
// before leaving it.
constexpr char KITTY_PUSH[] = "\033[>11u";
constexpr char KITTY_POP[] = "\033[<u";
// How long ncurses waits for the rest of a sequence that starts arriving whole; one that arrives
// in pieces is put together by TerminalInput, which also tells a lone Escape.
constexpr int ESCAPE_DELAY_MS = 25;

long long nowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

TerminalBackend* g_openBackend = nullptr;
pid_t g_opener = 0;
bool g_exitHookInstalled = false;

// A child forked meanwhile that exits normally leaves the parent's terminal alone.
void closeAtExit() {
    if (g_openBackend && getpid() == g_opener)
        g_openBackend->close();
}

// A capability of the terminal's description, or nothing when it has none.
std::string capability(const char* name) {
    const char* value = tigetstr(name);
    if (!value || value == reinterpret_cast<const char*>(-1))
        return std::string();
    return value;
}

// Pair n + 1 draws colour n on black; pair 0 stays the terminal's own default.
short pairOf(int color) { return static_cast<short>(color + 1); }

// The desktop draws bold characters in full colours; bold gives most terminals' bright ones.
chtype lookOf(const TerminalGlyph& glyph) {
    const chtype character = static_cast<chtype>(static_cast<unsigned char>(glyph.character));
    return has_colors() ? character | COLOR_PAIR(pairOf(glyph.color)) | A_BOLD : character | A_BOLD;
}

} // namespace

TerminalBackend::TerminalBackend(int inputFd, int outputFd)
    : m_inputFd(inputFd),
      m_outputFd(outputFd),
      m_in(nullptr),
      m_out(nullptr),
      m_screen(nullptr),
      m_foundModes(),
      m_playModes(),
      m_tooSmall(false),
      m_focused(true),
      m_paused(false),
      m_kitty(false),
      m_hungUp(false),
      m_lent(false),
      m_originColumn(0),
      m_originRow(0),
      m_grid(0, 0),
      m_diff(0, 0) {}

TerminalBackend::~TerminalBackend() { close(); }

void TerminalBackend::fail(const char* reason) { LogManager::getInstance().logMessage("TerminalBackend::open(): %s", reason); }

int TerminalBackend::open(const BackendSettings& settings) {
    if (isOpen())
        return 0;
    if (g_openBackend) {
        fail("Another terminal back end is open.");
        return -1;
    }
    if (!isatty(m_inputFd) || !isatty(m_outputFd)) {
        fail("Standard input and output must be a terminal.");
        return -1;
    }
    m_needed = TerminalSize{settings.columns, settings.rows};
    m_found = TerminalSize::of(m_outputFd);
    if (!m_found.holds(m_needed)) {
        fail(terminalTooSmallMessage(m_found, m_needed).c_str());
        return -1;
    }
    if (tcgetattr(m_outputFd, &m_foundModes) != 0) {
        fail("The terminal's modes cannot be read.");
        return -1;
    }
    const int inputCopy = dup(m_inputFd);
    const int outputCopy = dup(m_outputFd);
    m_in = inputCopy >= 0 ? fdopen(inputCopy, "r") : nullptr;
    m_out = outputCopy >= 0 ? fdopen(outputCopy, "w") : nullptr;
    if (!m_in || !m_out) {
        if (m_in)
            std::fclose(m_in);
        else if (inputCopy >= 0)
            ::close(inputCopy);
        if (m_out)
            std::fclose(m_out);
        else if (outputCopy >= 0)
            ::close(outputCopy);
        m_in = m_out = nullptr;
        fail("The terminal cannot be opened.");
        return -1;
    }

    const char* type = std::getenv("TERM");
    const std::string typeName = type ? type : "";
    const TerminalType::Fitness fitness = TerminalType::check(m_outputFd);
    if (fitness != TerminalType::USABLE) {
        std::fclose(m_in);
        std::fclose(m_out);
        m_in = m_out = nullptr;
        const bool unknown = fitness == TerminalType::UNKNOWN;
        const std::string reason = unknown ? "ncurses does not know the terminal type \"" + typeName + "\"."
                                           : "The terminal type \"" + typeName + "\" cannot move the cursor.";
        setOpenFailure(unknown ? "the terminal type \"" + typeName + "\" is unknown"
                               : "the terminal type \"" + typeName + "\" cannot move the cursor");
        fail(reason.c_str());
        return -1;
    }

    TerminalRestore::catchSignals();
    HeldErrorOutput::hold(m_outputFd);
    // The size comes from the terminal itself, not from LINES and COLUMNS a shell left behind.
    use_env(TRUE);
    use_tioctl(TRUE);
    m_screen = newterm(nullptr, m_out, m_in);
    if (!m_screen) {
        HeldErrorOutput::release();
        TerminalRestore::releaseSignals();
        std::fclose(m_in);
        std::fclose(m_out);
        m_in = m_out = nullptr;
        const std::string reason = "ncurses does not know the terminal type \"" + typeName + "\".";
        fail(reason.c_str());
        return -1;
    }
    set_term(m_screen);
    configureScreen();

    tcgetattr(m_outputFd, &m_playModes);
    m_kitty = false;
    m_focused = true;
    m_paused = false;
    m_hungUp = false;
    m_lent = false;
    m_input.forget();
    m_takeBack = capability("smcup") + capability("civis") + capability("smkx") + MOUSE_ON + FOCUS_ON;
    armRestore();
    const std::string modes = std::string(MOUSE_ON) + FOCUS_ON + KITTY_QUERY;
    TerminalRestore::writeAll(m_outputFd, modes.data(), modes.size());

    g_openBackend = this;
    g_opener = getpid();
    if (!g_exitHookInstalled)
        g_exitHookInstalled = std::atexit(closeAtExit) == 0;

    m_grid = CellGrid(settings.columns, settings.rows);
    m_diff = ScreenDiff(settings.columns, settings.rows);
    m_events.clear();
    m_tooSmall = false;
    fitToTerminal();
    return 0;
}

void TerminalBackend::configureScreen() {
    // Raw rather than cbreak: Control-Z cannot stop the game with the terminal in its modes, and
    // Control-C arrives as a key (see TerminalInput).
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    set_escdelay(ESCAPE_DELAY_MS);
    // ncurses would hold back output while input waits; a moving mouse would then stall the picture.
    typeahead(-1);
    leaveok(stdscr, TRUE);
    curs_set(0);
    if (has_colors()) {
        start_color();
        for (int color = BLACK; color <= WHITE; ++color)
            init_pair(pairOf(color), static_cast<short>(color), COLOR_BLACK);
        bkgdset(' ' | COLOR_PAIR(pairOf(BLACK)));
    }
    m_input.teachKeys();
}

void TerminalBackend::close() {
    if (!m_screen)
        return;
    set_term(m_screen);
    const std::string modesOff = std::string(m_kitty ? KITTY_POP : "") + FOCUS_OFF + MOUSE_OFF;
    TerminalRestore::writeAll(m_outputFd, modesOff.data(), modesOff.size());
    endwin();
    // endwin puts back the modes ncurses saw when it started; these are the ones found by open.
    tcsetattr(m_outputFd, TCSAFLUSH, &m_foundModes);
    TerminalRestore::disarm();
    HeldErrorOutput::release();
    // Last, so that it is the line the player reads above the shell's prompt.
    if (!getPartingLine().empty()) {
        const std::string line = getPartingLine() + "\n";
        TerminalRestore::writeAll(m_outputFd, line.data(), line.size());
    }
    TerminalRestore::releaseSignals();
    delscreen(m_screen);
    m_screen = nullptr;
    std::fclose(m_in);
    std::fclose(m_out);
    m_in = m_out = nullptr;
    m_events.clear();
    if (g_openBackend == this)
        g_openBackend = nullptr;
}

void TerminalBackend::armRestore() {
    m_undo = std::string(m_kitty ? KITTY_POP : "") + FOCUS_OFF + MOUSE_OFF + capability("sgr0") + capability("cnorm") +
             capability("rmkx") + capability("rmcup");
    TerminalRestore::arm(m_outputFd, m_foundModes, m_undo.data(), m_undo.size());
}

// Play pauses while the picture does not fit and while the terminal's window is not the player's.
void TerminalBackend::updatePause() {
    const bool paused = m_tooSmall || !m_focused;
    if (paused == m_paused)
        return;
    m_paused = paused;
    if (paused)
        m_input.releaseKeys(m_events);
    InputEvent focus;
    focus.kind = paused ? InputEvent::FOCUS_LOST : InputEvent::FOCUS_GAINED;
    m_events.push_back(focus);
}

void TerminalBackend::fitToTerminal() {
    m_found = TerminalSize{COLS, LINES};
    m_tooSmall = !m_found.holds(m_needed);
    updatePause();
    clear();
    if (m_tooSmall) {
        drawSizeNotice();
    } else {
        m_originColumn = (m_found.columns - m_needed.columns) / 2;
        m_originRow = (m_found.rows - m_needed.rows) / 2;
        m_input.setOrigin(m_originColumn, m_originRow);
        m_diff.invalidate();
        drawGrid();
    }
    refresh();
}

void TerminalBackend::drawSizeNotice() {
    std::string notice = terminalTooSmallMessage(m_found, m_needed);
    if (static_cast<int>(notice.size()) > m_found.columns)
        notice = std::to_string(m_needed.columns) + " x " + std::to_string(m_needed.rows) + " needed";
    const int column = m_found.columns > static_cast<int>(notice.size()) ? (m_found.columns - static_cast<int>(notice.size())) / 2 : 0;
    const chtype look = has_colors() ? COLOR_PAIR(pairOf(WHITE)) | A_BOLD : A_BOLD;
    attrset(look);
    mvaddnstr(m_found.rows / 2, column, notice.c_str(), m_found.columns);
    attrset(A_NORMAL);
}

void TerminalBackend::drawGrid() {
    m_diff.update(m_grid, m_changes);
    // A blank looks the same in any colour on black, so it takes the colour of the character
    // written before it: erasing a cell then costs no change of the terminal's attributes.
    chtype current = lookOf(TerminalGlyph{'x', WHITE}) & A_ATTRIBUTES;
    for (const ScreenDiff::Change& change : m_changes) {
        chtype look = lookOf(change.glyph);
        if (change.glyph.isBlank())
            look = ' ' | current;
        else
            current = look & A_ATTRIBUTES;
        mvaddch(m_originRow + change.row, m_originColumn + change.column, look);
    }
}

void TerminalBackend::present(const CellFrame& frame) {
    if (!m_screen)
        return;
    set_term(m_screen);
    m_grid.resolve(frame);
    if (m_tooSmall || m_lent || m_hungUp)
        return;
    drawGrid();
    refresh();
}

// A terminal that hangs up stays readable and writable, each read at its end and each write
// failing, so poll says so; SIGHUP may not come (nohup, `trap '' HUP`).
bool TerminalBackend::checkHangUp() {
    if (m_hungUp)
        return true;
    struct pollfd ends[2] = {{m_inputFd, POLLIN, 0}, {m_outputFd, POLLOUT, 0}};
    if (poll(ends, 2, 0) <= 0)
        return false;
    if (!((ends[0].revents | ends[1].revents) & (POLLHUP | POLLERR | POLLNVAL)))
        return false;
    m_hungUp = true;
    LogManager::getInstance().logMessage("TerminalBackend: the terminal hung up; the program ends as on SIGHUP.");
    requestStop(SIGHUP);
    InputEvent closed;
    closed.kind = InputEvent::CLOSED;
    m_events.push_back(closed);
    return true;
}

// After a stop the shell may have left its own modes and screen; a process continued in the
// background leaves the terminal to the shell until it is brought to the foreground.
bool TerminalBackend::takeTerminalBack() {
    const pid_t foreground = tcgetpgrp(m_outputFd);
    if (foreground >= 0 && foreground != getpgrp())
        return false;
    TerminalRestore::writeAll(m_outputFd, m_takeBack.data(), m_takeBack.size());
    if (m_kitty)
        TerminalRestore::writeAll(m_outputFd, KITTY_PUSH, sizeof KITTY_PUSH - 1);
    while (tcsetattr(m_outputFd, TCSADRAIN, &m_playModes) != 0 && errno == EINTR) {
    }
    m_lent = false;
    const TerminalSize size = TerminalSize::of(m_outputFd);
    if (size.columns > 0 && size.rows > 0 && (size.columns != COLS || size.rows != LINES))
        resizeterm(size.rows, size.columns);
    clearok(curscr, TRUE);
    fitToTerminal();
    return true;
}

void TerminalBackend::suspend() {
    if (!TerminalRestore::catchesStops())
        return;
    m_input.releaseKeys(m_events);
    raise(SIGTSTP);
}

void TerminalBackend::startKittyKeys() {
    if (m_kitty)
        return;
    m_kitty = true;
    LogManager::getInstance().logMessage("TerminalBackend: the terminal speaks the kitty keyboard protocol; keys come with their releases.");
    m_input.setKittyKeys(true);
    TerminalRestore::writeAll(m_outputFd, KITTY_PUSH, sizeof KITTY_PUSH - 1);
    armRestore();
}

bool TerminalBackend::pollEvent(InputEvent& event) {
    if (m_events.empty() && m_screen && !checkHangUp()) {
        set_term(m_screen);
        if (TerminalRestore::takeContinued()) {
            m_lent = true;
            m_input.releaseKeys(m_events);
        }
        if (!m_lent || takeTerminalBack()) {
            const TerminalInput::Notices notices = m_input.read(m_events, nowMilliseconds());
            if (notices.kittyAnswered)
                startKittyKeys();
            if (notices.focus != 0) {
                m_focused = notices.focus > 0;
                updatePause();
            }
            if (notices.resized)
                fitToTerminal();
            if (notices.suspend)
                suspend();
        }
    }
    if (m_events.empty())
        return false;
    event = m_events.front();
    m_events.pop_front();
    return true;
}


Backend* createTerminalBackend() { return new TerminalBackend(); }

void restoreTerminalNow() { TerminalRestore::restoreNow(); }

} // namespace mv
