#include "backend/terminal/TerminalBackend.h"

#include "backend/terminal/HeldErrorOutput.h"
#include "backend/terminal/TerminalRestore.h"

#include <morvane/core/LogManager.h>
#include <morvane/core/Color.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <curses.h>
#include <string>

namespace mv {

namespace {

// Any-motion tracking (1003) reported in the SGR form (1006). No terminal description names these
// modes for every terminal that has them, so they are written as they are.
constexpr char MOUSE_ON[] = "\033[?1003h\033[?1006h";
constexpr char MOUSE_OFF[] = "\033[?1006l\033[?1003l";
// Long enough for a lone Escape to feel immediate, and for a sequence that arrives in pieces over
// a slow link to still be read as one.
constexpr int ESCAPE_DELAY_MS = 25;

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
      m_tooSmall(false),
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
        const char* type = std::getenv("TERM");
        const std::string reason = std::string("ncurses does not know the terminal type \"") + (type ? type : "") + "\".";
        fail(reason.c_str());
        return -1;
    }
    set_term(m_screen);
    configureScreen();

    const std::string undo = MOUSE_OFF + capability("sgr0") + capability("cnorm") + capability("rmkx") + capability("rmcup");
    TerminalRestore::arm(m_outputFd, m_foundModes, undo.data(), undo.size());
    TerminalRestore::writeAll(m_outputFd, MOUSE_ON, sizeof MOUSE_ON - 1);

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
    TerminalRestore::writeAll(m_outputFd, MOUSE_OFF, sizeof MOUSE_OFF - 1);
    endwin();
    // endwin puts back the modes ncurses saw when it started; these are the ones found by open.
    tcsetattr(m_outputFd, TCSAFLUSH, &m_foundModes);
    TerminalRestore::disarm();
    HeldErrorOutput::release();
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

void TerminalBackend::fitToTerminal() {
    m_found = TerminalSize{COLS, LINES};
    const bool tooSmall = !m_found.holds(m_needed);
    if (tooSmall != m_tooSmall) {
        InputEvent focus;
        focus.kind = tooSmall ? InputEvent::FOCUS_LOST : InputEvent::FOCUS_GAINED;
        m_events.push_back(focus);
        m_tooSmall = tooSmall;
    }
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
    if (m_tooSmall)
        return;
    drawGrid();
    refresh();
}

bool TerminalBackend::pollEvent(InputEvent& event) {
    if (m_events.empty() && m_screen) {
        set_term(m_screen);
        if (m_input.read(m_events))
            fitToTerminal();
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
