#ifndef SHARKTANK_E2E_GAME_SESSION_H
#define SHARKTANK_E2E_GAME_SESSION_H

#include <SFML/Graphics/Image.hpp>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <sys/types.h>
#include <vector>

namespace e2e {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Whether the server resets when its last client leaves, as an X server does by default.
enum class ServerReset { NEVER, WHEN_IDLE };

// A private X server (Xvfb), 1920 x 1080 unless told otherwise ("1366x768x24"), so that parallel
// tests never share a screen; more arguments go to the server as they are ("-extension", "MIT-SHM").
class VirtualScreen {
public:
    explicit VirtualScreen(const std::string& geometry = "1920x1080x24", ServerReset reset = ServerReset::NEVER,
                           const std::vector<std::string>& serverArguments = {});
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    bool isRunning() const;
    // ":N", for DISPLAY.
    std::string name() const;

private:
    pid_t m_server;
    int m_number;
};

// Runs a program without a shell, with extra environment entries (a bare name removes that
// variable), in the directory (the current one when empty), its output going to the file
// (discarded when empty); returns its pid. SIGTERM, SIGINT and SIGHUP reach it as they reach a
// program started in the foreground, whatever this process does with them. `inChild`, when
// given, runs in the child just before the program starts (to close a descriptor, set a limit).
pid_t spawn(const std::vector<std::string>& command, const std::vector<std::string>& environment,
            const std::string& directory, const std::string& output,
            const std::function<void()>& inChild = std::function<void()>());
// The exit status, 128 + the signal for a program a signal ended, or -1 when it did not end in time.
int waitFor(pid_t pid, milliseconds timeout);

// The samples of a WAV file from -1 to 1 (full scale), channels interleaved; empty when unreadable.
std::vector<double> wavSamples(const std::string& path);

// A copy of the game's files in a directory of its own, without the files a test leaves out.
std::string copyGameFiles(const std::string& directory, const std::set<std::string>& leaveOut = {});

// The built program running in a game directory on a virtual screen, its audio written to a file.
class GameProcess {
public:
    GameProcess(const std::string& directory, const VirtualScreen& screen);
    // Any program (a copy of the game elsewhere, say) with its arguments, in the directory, with
    // extra environment entries: "NAME=value" sets, a bare "NAME" removes.
    GameProcess(const std::string& directory, const std::vector<std::string>& command,
                const std::vector<std::string>& environment,
                const std::function<void()>& inChild = std::function<void()>());
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // The exit status, or -1 when the program did not end in time (it is then killed).
    int waitForExit(milliseconds timeout);
    bool hasExited(milliseconds timeout = milliseconds(0));
    // Sends the signal to the running program.
    bool signal(int signalNumber);

    std::vector<std::string> logLines() const;
    int logCount(const std::string& line) const;
    int logCountStartingWith(const std::string& prefix) const;
    // Polls the log until the line appears; false when the time runs out.
    bool waitForLog(const std::string& line, milliseconds timeout) const;

    // What the program wrote on stdout and stderr.
    std::vector<std::string> outputLines() const;

    // The audio the program has played so far, as the peak level from 0 to 1.
    double audioPeak() const;

    std::string directory() const { return m_directory; }

private:
    std::string m_directory;
    pid_t m_pid;
    int m_status;
};

// A connection to the virtual screen, for what a player sees and does.
class Player {
public:
    explicit Player(const VirtualScreen& screen);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // The top-level windows titled exactly so, polled until one appears or the time runs out.
    std::vector<unsigned long> waitForWindows(const std::string& title, milliseconds timeout);
    std::vector<unsigned long> windowsTitled(const std::string& title);
    // Window place on the screen and size.
    bool geometry(unsigned long window, int& x, int& y, int& width, int& height);

    sf::Image screenshot();

    // Through xdotool, as a person at the keyboard and the mouse would.
    bool pressKey(const std::string& keysym);
    bool moveMouse(int x, int y);

    // What a window manager sends when its close button is used.
    bool requestClose(unsigned long window);

    // Publishes a work area on the root window, as a window manager with a panel does.
    bool setWorkArea(int left, int top, int width, int height);

    // A plain window of the player's own, mapped; and the keyboard focus moved to a window (and
    // waited for).
    unsigned long openWindow();
    bool focus(unsigned long window);

private:
    bool xdotool(const std::vector<std::string>& arguments);

    std::string m_display;
    void* m_connection;
};

// Pixels of the image inside the box whose colour is the given one (exactly).
int countPixels(const sf::Image& image, sf::Color color, int left, int top, int right, int bottom);

// The box around every pixel of the colour, inclusive; left > right when there is none.
struct Box {
    int left, top, right, bottom;
};
Box inkBox(const sf::Image& image, sf::Color color);

// The characters of the first frame of a sprite file in the folder's sprites-simple.
std::vector<std::string> firstFrame(const std::string& folder, const std::string& file);

// How many cells of the frame, drawn centred on the cell (x, y), agree with the screen.
int cellsMatching(const sf::Image& shot, const std::vector<std::string>& frame, int x, int y, sf::Color color);

// Whether a program is on PATH.
bool haveProgram(const char* name);

// Whether a cell of the 160 x 48 grid shows a non-black character in the colour.
bool cellHasInk(const sf::Image& image, int column, int row, sf::Color color);

} // namespace e2e

#endif
