/*
 * Runs the game as a real process on a virtual X screen and plays it from outside. VirtualScreen
 * starts Xvfb and learns its display number, which GameProcess and Player take by name, so the
 * screen has to be up before either is made. GameProcess keeps a program's output, log and
 * recorded sound as files in one directory and reads them back from there. Player looks at windows
 * and pixels over its own X connection, and sends keys and mouse moves through xdotool. The
 * functions at the end compare screenshots with the text frames of the sprites.
 */
#include "GameSession.h"

// SFML's headers before Xlib's, whose macros (None, Status, ...) clash with SFML's names.
#include "backend/desktop/SfmlCompat.h"

#include "XPixels.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace e2e {

// The parent gets the child's pid, or -1 when the fork failed. What goes wrong in the child shows
// only in its exit status: 126 when the directory can't be entered, 127 when the program can't be
// run. inChild runs last before the program, so it can still change the environment, the output or
// the signals set here.
pid_t spawn(const std::vector<std::string>& command, const std::vector<std::string>& environment,
            const std::string& directory, const std::string& output, const std::function<void()>& inChild) {
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    // A test that is killed takes its programs with it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (!directory.empty() && chdir(directory.c_str()) != 0)
        _exit(126);
    // "NAME=value" sets a variable, a bare "NAME" removes it. putenv keeps the pointer it is
    // given, so each entry gets a copy that is never freed.
    for (const std::string& entry : environment) {
        if (entry.find('=') == std::string::npos)
            unsetenv(entry.c_str());
        else
            putenv(strdup(entry.c_str()));
    }
    // Opened after the change of directory, so a relative path counts from there. Truncating drops
    // the lines of an earlier run, and both streams share one file position, so neither overwrites
    // the other.
    const int out = open(output.empty() ? "/dev/null" : output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        close(out);
    }
    // A test run in the background inherits SIGINT ignored.
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP})
        std::signal(signalNumber, SIG_DFL);
    if (inChild)
        inChild();
    // The pointers borrow the command's own strings, which live until execvp replaces the process.
    std::vector<char*> argv;
    for (const std::string& part : command)
        argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // _exit rather than exit, so that the child doesn't run the test program's exit handlers or
    // flush its copied buffers a second time.
    _exit(127);
}

// Returns the exit status, 128 plus the signal's number for a killed program (SIGTERM, 15, gives
// 143), or -1 when the time runs out. The deadline is checked after the poll, so a timeout of zero
// still looks once. A finished child can be collected only once, so the caller has to keep the
// result.
int waitFor(pid_t pid, milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (Clock::now() >= deadline)
            return -1;
        std::this_thread::sleep_for(milliseconds(20));
    }
}

namespace {

void stop(pid_t pid) {
    // To kill, 0 and -1 mean whole groups of processes, so a program that never started must stop
    // here.
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    if (waitFor(pid, milliseconds(3000)) == -1) {
        // SIGKILL can't be caught or ignored, so the wait without a timeout comes to an end.
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

// A file that doesn't exist yet gives no lines, so a log can be polled before the game has made
// it.
std::vector<std::string> readLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

Display* connection(void* handle) { return static_cast<Display*>(handle); }

std::string windowTitle(Display* display, Window window) {
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || !name)
        return std::string();
    std::string title(name);
    XFree(name);
    return title;
}

} // namespace

// Xvfb picks a free display number itself and writes it to the pipe, so several screens can run
// side by side. On any failure m_number stays -1, which isRunning reports.
VirtualScreen::VirtualScreen(const std::string& geometry, ServerReset reset,
                             const std::vector<std::string>& serverArguments)
    : m_server(-1), m_number(-1) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return;
    const std::string fd = std::to_string(pipeEnds[1]);
    std::vector<std::string> arguments = {"Xvfb", "-displayfd", fd, "-screen", "0", geometry, "-nolisten", "tcp"};
    // An X server normally resets when its last client leaves, losing what was set on the root
    // window; this keeps it.
    if (reset == ServerReset::NEVER)
        arguments.push_back("-noreset");
    arguments.insert(arguments.end(), serverArguments.begin(), serverArguments.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(&argument[0]);
    argv.push_back(nullptr);
    m_server = fork();
    if (m_server == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The child closes just the reading end: the writing end must stay open through execvp, as
        // its number was given to Xvfb.
        close(pipeEnds[0]);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        execvp("Xvfb", argv.data());
        _exit(127);
    }
    // With this copy left open, the pipe would never report its end if Xvfb died, and the loop
    // below would wait out its whole deadline.
    close(pipeEnds[1]);
    // Xvfb writes its display number once it accepts connections.
    std::string number;
    pollfd reader{pipeEnds[0], POLLIN, 0};
    const Clock::time_point deadline = Clock::now() + milliseconds(20000);
    // The number may come in pieces, "12" and then the newline, so it is complete only once the
    // newline is there. The short poll lets the deadline be checked ten times a second.
    while (Clock::now() < deadline && number.find('\n') == std::string::npos) {
        if (poll(&reader, 1, 100) <= 0)
            continue;
        char buffer[16];
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        number.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    if (number.find('\n') != std::string::npos)
        m_number = std::atoi(number.c_str());
}

VirtualScreen::~VirtualScreen() { stop(m_server); }
bool VirtualScreen::isRunning() const { return m_number >= 0; }
std::string VirtualScreen::name() const { return ":" + std::to_string(m_number); }

// The names to leave out are relative to the source directory, such as "mv-font.ttf" or a file
// with its folder before it. The path returned is absolute, so it still holds in a program started
// in another directory.
std::string copyGameFiles(const std::string& directory, const std::set<std::string>& leaveOut) {
    const fs::path source(MORVANE_SOURCE_DIR);
    const fs::path target = fs::absolute(directory);
    fs::create_directories(target);
    for (const char* folder : {"sprites-simple", "sounds"}) {
        fs::create_directories(target / folder);
        for (const fs::directory_entry& entry : fs::directory_iterator(source / folder)) {
            const std::string relative = std::string(folder) + "/" + entry.path().filename().string();
            if (!leaveOut.count(relative))
                fs::copy_file(entry.path(), target / relative, fs::copy_options::overwrite_existing);
        }
    }
    if (!leaveOut.count("mv-font.ttf"))
        fs::copy_file(source / "mv-font.ttf", target / "mv-font.ttf", fs::copy_options::overwrite_existing);
    return target.string();
}

// The directory must exist, and be absolute: spawn enters it before opening the output, so a
// relative "run" would lead to "run/run/output.txt".
GameProcess::GameProcess(const std::string& directory, const VirtualScreen& screen)
    : m_directory(directory), m_pid(-1), m_status(-1) {
    // OpenAL Soft's wave driver records everything the program plays.
    std::ofstream config(directory + "/alsoft.conf");
    config << "[general]\ndrivers=wave\n[wave]\nfile=" << directory << "/played.wav\n";
    // The file must be complete on disk before the game starts and reads it.
    config.close();
    m_pid = spawn({MORVANE_GAME_BINARY},
                  {"DISPLAY=" + screen.name(), "ALSOFT_CONF=" + directory + "/alsoft.conf"}, directory,
                  directory + "/output.txt");
}

GameProcess::GameProcess(const std::string& directory, const std::vector<std::string>& command,
                         const std::vector<std::string>& environment, const std::function<void()>& inChild)
    : m_directory(directory), m_pid(-1), m_status(-1) {
    m_pid = spawn(command, environment, directory, directory + "/output.txt", inChild);
}

std::vector<std::string> GameProcess::outputLines() const { return readLines(m_directory + "/output.txt"); }

GameProcess::~GameProcess() {
    // Once the status is known the pid is no longer ours and may belong to another process, so it
    // isn't signalled.
    if (m_status == -1)
        stop(m_pid);
}

// m_status: -1 while running, -2 after it was killed for running too long, else the exit status.

int GameProcess::waitForExit(milliseconds timeout) {
    // The call that runs out of time returns -1; later ones return -2, as hasExited then counts
    // the program as gone.
    if (!hasExited(timeout)) {
        stop(m_pid);
        m_status = -2;
        return -1;
    }
    return m_status;
}

// A program that has ended but wasn't waited for yet still accepts the signal, so true doesn't
// prove that it was running.
bool GameProcess::signal(int signalNumber) { return m_status == -1 && m_pid > 0 && kill(m_pid, signalNumber) == 0; }

bool GameProcess::hasExited(milliseconds timeout) {
    // The first status collected is kept, since a second waitpid for the same child would fail.
    if (m_status == -1)
        m_status = waitFor(m_pid, timeout);
    return m_status != -1;
}

std::vector<std::string> GameProcess::logLines() const { return readLines(m_directory + "/morvane.log"); }

int GameProcess::logCount(const std::string& line) const {
    const std::vector<std::string> lines = logLines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// rfind from position 0 can match only at the start of the line, without searching the rest.
int GameProcess::logCountStartingWith(const std::string& prefix) const {
    int count = 0;
    for (const std::string& line : logLines())
        count += line.rfind(prefix, 0) == 0;
    return count;
}

// Reads the whole log again every 50 ms, and at least once even with a timeout of zero.
bool GameProcess::waitForLog(const std::string& line, milliseconds timeout) const {
    const Clock::time_point deadline = Clock::now() + timeout;
    do {
        if (logCount(line) > 0)
            return true;
        std::this_thread::sleep_for(milliseconds(50));
    } while (Clock::now() < deadline);
    return false;
}

// Gives the samples on a scale of -1 to 1, the channels interleaved as in the file. A file shorter
// than a plain 44-byte header, or of another sample format than those handled below, gives none.
std::vector<double> wavSamples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<double> samples;
    if (bytes.size() < 44)
        return samples;
    // Little-endian, through unsigned char so that a high byte isn't extended with its sign: 0x34,
    // 0x12 gives 0x1234.
    auto read16 = [&](std::size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8)); };
    // Walk the chunks: the sample format is in "fmt ", the samples follow "data".
    int format = 1;
    int bits = 16;
    // The chunks begin after "RIFF", the file's size and "WAVE", four bytes each.
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id(&bytes[at], 4);
        const std::size_t size = read16(at + 4) | (read16(at + 6) << 16);
        if (id == "fmt " && at + 24 <= bytes.size()) {
            format = static_cast<int>(read16(at + 8));
            bits = static_cast<int>(read16(at + 22));
            // 0xFFFE marks the extensible header, whose real format opens the subformat field, 24
            // bytes into the chunk's body and so 32 from its start.
            if (format == 0xFFFE && at + 34 <= bytes.size())
                format = static_cast<int>(read16(at + 32));
        }
        if (id == "data") {
            at += 8;
            break;
        }
        at += 8 + size;
    }
    // Format 3 is floating point. The bytes are copied because they may not be aligned for a
    // float, and values that aren't finite are dropped so that they can't spoil the peak.
    if (format == 3 && bits == 32) {
        for (std::size_t i = at; i + 4 <= bytes.size(); i += 4) {
            float sample = 0;
            std::memcpy(&sample, &bytes[i], 4);
            if (std::isfinite(sample))
                samples.push_back(static_cast<double>(sample));
        }
    } else if (bits == 16) {
        // The cast to short brings the sign back: 0xC000 is 49152, which becomes -16384 and then
        // -0.5.
        for (std::size_t i = at; i + 2 <= bytes.size(); i += 2)
            samples.push_back(static_cast<short>(read16(i)) / 32768.0);
    } else if (bits == 8) {
        // Eight-bit samples are unsigned with silence at 128, so 192 gives 0.5.
        for (std::size_t i = at; i < bytes.size(); ++i)
            samples.push_back((static_cast<unsigned char>(bytes[i]) - 128) / 128.0);
    }
    return samples;
}

// Gives 0 for silence and for a missing recording alike.
double GameProcess::audioPeak() const {
    double peak = 0;
    for (const double sample : wavSamples(m_directory + "/played.wav"))
        peak = std::max(peak, std::fabs(sample));
    return peak;
}

// The connection is opened with m_display, so m_display must be declared before m_connection. A
// failed opening leaves a null connection, which the methods using it check for.
Player::Player(const VirtualScreen& screen) : m_display(screen.name()), m_connection(XOpenDisplay(m_display.c_str())) {}

Player::~Player() {
    if (m_connection)
        XCloseDisplay(connection(m_connection));
}

// Looks only at the root's direct children, so a window that a window manager has put inside a
// frame isn't examined.
std::vector<unsigned long> Player::windowsTitled(const std::string& title) {
    std::vector<unsigned long> found;
    Display* display = connection(m_connection);
    if (!display)
        return found;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return found;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable
            && windowTitle(display, children[i]) == title)
            found.push_back(children[i]);
    }
    if (children)
        XFree(children);
    return found;
}

std::vector<unsigned long> Player::waitForWindows(const std::string& title, milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    std::vector<unsigned long> found;
    do {
        found = windowsTitled(title);
        if (!found.empty())
            return found;
        std::this_thread::sleep_for(milliseconds(50));
    } while (Clock::now() < deadline);
    return found;
}

bool Player::geometry(unsigned long window, int& x, int& y, int& width, int& height) {
    Display* display = connection(m_connection);
    XWindowAttributes attributes;
    if (!display || !XGetWindowAttributes(display, window, &attributes))
        return false;
    Window child = 0;
    // The attributes give a position relative to the parent window; this one is relative to the
    // screen.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    width = attributes.width;
    height = attributes.height;
    return true;
}

// Captures the root window over the whole screen, or gives an empty image without a connection.
sf::Image Player::screenshot() {
    Display* display = connection(m_connection);
    if (!display)
        return sf::Image();
    const int screen = DefaultScreen(display);
    return xpixels::capture(display, DefaultRootWindow(display), static_cast<unsigned int>(DisplayWidth(display, screen)),
                            static_cast<unsigned int>(DisplayHeight(display, screen)));
}

bool Player::xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const pid_t pid = spawn(command, {"DISPLAY=" + m_display}, std::string(), std::string());
    // A missing xdotool (127), a failed command and one that takes over ten seconds (-1) all give
    // false.
    return waitFor(pid, milliseconds(10000)) == 0;
}

bool Player::pressKey(const std::string& keysym) { return xdotool({"key", keysym}); }

bool Player::moveMouse(int x, int y) { return xdotool({"mousemove", std::to_string(x), std::to_string(y)}); }

bool Player::requestClose(unsigned long window) { return xpixels::requestClose(connection(m_connection), window); }

bool Player::setWorkArea(int left, int top, int width, int height) {
    Display* display = connection(m_connection);
    if (!display)
        return false;
    // Xlib takes 32-bit property values as an array of long, even where long has 64 bits.
    const long area[4] = {left, top, width, height};
    XChangeProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_WORKAREA", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(area), 4);
    // Waits until the server has handled the request, so that a program started next finds the
    // property set.
    XSync(display, False);
    return true;
}

// The window belongs to this player's connection, and the server removes it when that closes.
// Returns 0 without a connection.
unsigned long Player::openWindow() {
    Display* display = connection(m_connection);
    if (!display)
        return 0;
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 100, 0, 0, 0);
    XStoreName(display, window, "Another program");
    XMapRaised(display, window);
    XSync(display, False);
    return window;
}

bool Player::focus(unsigned long window) {
    Display* display = connection(m_connection);
    if (!display)
        return false;
    const Clock::time_point deadline = Clock::now() + milliseconds(10000);
    do {
        XWindowAttributes attributes;
        // Only a viewable window can take the focus.
        if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable) {
            XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
            XSync(display, False);
            Window focused = 0;
            int revert = 0;
            // Setting the focus reports no result of its own, so the server is asked who has it,
            // and the loop tries again until it is this window.
            XGetInputFocus(display, &focused, &revert);
            if (focused == window)
                return true;
        }
        std::this_thread::sleep_for(milliseconds(20));
    } while (Clock::now() < deadline);
    return false;
}

// The right and bottom edges are left out: 10 to 12 covers columns 10 and 11. Parts outside the
// image are not counted.
int countPixels(const sf::Image& image, sf::Color color, int left, int top, int right, int bottom) {
    const int width = static_cast<int>(image.getSize().x);
    const int height = static_cast<int>(image.getSize().y);
    int count = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, height); ++y)
        for (int x = std::max(left, 0); x < std::min(right, width); ++x)
            count += mv::sfml::getPixel(image, sf::Vector2u(static_cast<unsigned>(x), static_cast<unsigned>(y)))
                     == color;
    return count;
}

// The edges are inclusive, so a single pixel at x = 5 gives left 5 and right 5. With no such
// pixel, right stays -1, below left.
Box inkBox(const sf::Image& image, sf::Color color) {
    Box box{1 << 30, 1 << 30, -1, -1};
    for (unsigned y = 0; y < image.getSize().y; ++y)
        for (unsigned x = 0; x < image.getSize().x; ++x)
            if (mv::sfml::getPixel(image, sf::Vector2u(x, y)) == color) {
                box.left = std::min(box.left, static_cast<int>(x));
                box.right = std::max(box.right, static_cast<int>(x));
                box.top = std::min(box.top, static_cast<int>(y));
                box.bottom = std::max(box.bottom, static_cast<int>(y));
            }
    return box;
}

std::vector<std::string> firstFrame(const std::string& folder, const std::string& file) {
    std::ifstream in(folder + "/sprites-simple/" + file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    const int height = std::atoi(lines.at(2).c_str());
    return std::vector<std::string>(lines.begin() + 5, lines.begin() + 5 + height);
}

// Blank cells count too when they hold no ink, so a perfect match gives width times height. x and
// y are the middle: a frame 7 wide at x = 20 covers columns 17 to 23. Rows must be as long as the
// first.
int cellsMatching(const sf::Image& shot, const std::vector<std::string>& frame, int x, int y, sf::Color color) {
    const int width = static_cast<int>(frame[0].size());
    const int height = static_cast<int>(frame.size());
    int matching = 0;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const bool ink = frame[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] != ' ';
            matching += ink == cellHasInk(shot, x - width / 2 + column, y - height / 2 + row, color);
        }
    return matching;
}

// The shell's exit status alone gives the answer, so the output is thrown away.
bool haveProgram(const char* name) {
    const std::string command = std::string("command -v ") + name + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

bool cellHasInk(const sf::Image& image, int column, int row, sf::Color color) {
    // The cell's own background rectangle: no other cell's character reaches into it.
    const int left = static_cast<int>(std::ceil(column * 12.0 - 1.2));
    // Rows are 22.5 pixels apart, so the top is rounded up to a whole pixel: row 2 gives 49.5,
    // hence 50, and the count covers 50 to 71.
    const int top = static_cast<int>(std::ceil(row * 22.5 + 4.5));
    return countPixels(image, color, left, top, left + 12, top + 22) > 0;
}

} // namespace e2e
