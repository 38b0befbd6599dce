/*
 * Backs the window tests with a live X server: it shares the server between test processes, runs
 * outside programs, reads back what the engine drew and asks the server about windows. Connections
 * go through the XOpenDisplay defined here, which retries. XServer holds its own connection, apart
 * from the engine's, and most of its window queries run inside an ErrorTrap, so a window that has
 * vanished yields an empty or negative answer instead of ending the process. The readBackBuffer
 * functions draw the engine's current frame again and leave the draw counts behind for
 * lastDrawCalls and lastQuads.
 */
#include "WindowTestSupport.h"

#include "EachCellDrawing.h"
#include "TestFiles.h"
#include "XPixels.h"

#include <morvane/core/Constants.h>
#include <morvane/display/DisplayManager.h>

#include "backend/desktop/DesktopBackend.h"
#include "backend/desktop/DisplayServer.h"
#include "backend/desktop/SfmlCompat.h"
#include "display/DisplayState.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

// Handed to posix_spawnp so that programs started here inherit DISPLAY and the rest of the
// environment.
extern char** environ;

// Xvfb refuses or resets a small share of new connections (about one in a thousand on an idle
// machine, far more on a busy one), and the window library aborts the whole process when its own
// connection fails. Every connection this program opens, the engine's and the library's
// included, comes through here and is tried again for a while before the failure stands.
extern "C" Display* XOpenDisplay(const char* name) {
    using OpenDisplay = Display* (*)(const char*);
    // RTLD_NEXT finds the definition after this one in the search order, which is Xlib's own;
    // calling XOpenDisplay by name here would recurse. The bytes are copied because dlsym returns
    // an object pointer, which C++ does not promise to convert to a function pointer.
    static const OpenDisplay realOpen = [] {
        OpenDisplay function = nullptr;
        void* symbol = dlsym(RTLD_NEXT, "XOpenDisplay");
        std::memcpy(&function, &symbol, sizeof function);
        return function;
    }();
    // Xlib falls back to DISPLAY for a null or empty name. With neither set there is no server to
    // wait for, so the loop below is skipped and the failure returns at once.
    const char* display = name && *name ? name : std::getenv("DISPLAY");
    Display* connection = realOpen(name);
    // The pause grows by 5 ms each time, from 5 ms to 200 ms, so a server that never answers costs
    // about 4.1 seconds of sleeping before null is returned.
    for (int attempt = 1; !connection && display && *display && attempt <= 40; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5 * attempt));
        connection = realOpen(name);
    }
    return connection;
}

namespace windowtest {

namespace {

// Xlib reports errors through one process-wide handler whose default ends the process; asking
// about a window that another client has just destroyed is an expected error here.
bool errorTrapped = false;

// Xlib ignores the return value, so the flag is the only result. The handler runs in the middle of
// Xlib's own processing and must not send requests itself.
int recordError(Display*, XErrorEvent*) {
    errorTrapped = true;
    return 0;
}

// Swaps in recordError for one scope. X errors arrive some time after the request that caused
// them, hence the XSync at every step. The flag is shared and each new trap clears it, so a trap
// must be asked before another is opened; viewableTopLevelWindows closes its own before calling
// isViewable for that reason.
class ErrorTrap {
public:
    explicit ErrorTrap(Display* display) : m_display(display) {
        // Errors from earlier requests are flushed out to the previous handler first, so they are
        // not counted against this scope.
        XSync(m_display, False);
        errorTrapped = false;
        m_previous = XSetErrorHandler(recordError);
    }
    ~ErrorTrap() {
        // Errors still on their way must arrive while recordError is installed; after the next
        // line they would reach the previous handler, which by default ends the process.
        XSync(m_display, False);
        XSetErrorHandler(m_previous);
    }
    bool failed() {
        XSync(m_display, False);
        return errorTrapped;
    }

private:
    Display* m_display;
    int (*m_previous)(Display*, XErrorEvent*);
};

// Blocks until the lock is granted. A signal can interrupt the wait, and only that case is tried
// again.
void lockFile(int fd, int operation) {
    while (flock(fd, operation) != 0 && errno == EINTR) {
    }
}

// Processes with the same DISPLAY text meet at the same lock files, while different servers do not
// block each other. Characters unfit for a file name become underscores: ":99.0" gives
// "morvane-x_99_0". The cast matters because isalnum is undefined for negative char values.
std::string lockBaseName() {
    std::string name = "morvane-x";
    const char* display = std::getenv("DISPLAY");
    for (const char* c = display ? display : ""; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return (std::filesystem::temp_directory_path() / name).string();
}

} // namespace

// Opens a real connection, since DISPLAY may name a server that is not running. The retries above
// apply, so a false answer can take seconds.
bool haveDisplay() {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        return false;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

// The claim lasts until the process ends, as the lock's descriptor is kept in a static and not
// closed. It can grow from shared to exclusive but does not shrink back.
void claimServer(ServerClaim claim) {
    static int serverLock = -1;
    static bool exclusive = false;
    // An exclusive claim already covers a shared one, so only a first claim or a step up from
    // shared to exclusive goes on.
    if (serverLock >= 0 && (exclusive || claim == ServerClaim::SHARED))
        return;
    const std::string base = lockBaseName();
    // A flock lives as long as any copy of its descriptor is open; O_CLOEXEC keeps programs
    // started by runProgram from carrying one away.
    if (serverLock < 0)
        serverLock = open((base + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    else
        lockFile(serverLock, LOCK_UN); // waiting for exclusive use while sharing would deadlock
    // An exclusive claim waits at the gate while the current sharers finish; holding the gate
    // keeps new sharers from starving it.
    const int gate = open((base + ".gate").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // Sharers pass through the gate too, but hold it only until their shared lock is granted, so
    // they do not shut each other out for long.
    lockFile(gate, LOCK_EX);
    lockFile(serverLock, claim == ServerClaim::EXCLUSIVE ? LOCK_EX : LOCK_SH);
    lockFile(gate, LOCK_UN);
    close(gate);
    exclusive = claim == ServerClaim::EXCLUSIVE;
}

// The link goes into the current directory. An old one is removed first because create_symlink
// throws if the name is taken.
void provideFont() {
    std::error_code ignored;
    std::filesystem::remove("mv-font.ttf", ignored);
    std::filesystem::create_symlink(testfiles::sourcePath("mv-font.ttf"), "mv-font.ttf");
}

// Provokes X errors on the connection the engine's context uses, outside any ErrorTrap, so they
// reach whatever handler is installed. Codes other than the two below are ignored.
void sendRefusedRequests(const std::vector<int>& requestCodes, WindowId missing) {
    Display* display = mv::currentContextConnection();
    if (!display)
        return;
    for (const int code : requestCodes) {
        if (code == X_MapWindow)
            XMapWindow(display, missing);
        else if (code == X_UnmapWindow)
            XUnmapWindow(display, missing);
    }
    // Requests are only queued until now; the round trip makes the errors arrive before this
    // returns.
    XSync(display, False);
}

std::string logText() {
    std::string text = "\nmorvane.log:";
    for (const std::string& line : testfiles::logLines())
        text += "\n  " + line;
    return text;
}

// The condition runs before the clock is looked at, and once more after the deadline, so a success
// during the last sleep still counts. With a zero timeout a failing condition is called twice. It
// may have side effects: the input tests run a whole frame in it.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Waits for the program and returns its exit code, or -1 if it could not be started or was ended
// by a signal. The first argument names the program and must be present.
int runProgram(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    // The pointers refer into the caller's strings, which outlive the call; the cast is needed
    // only because posix_spawnp's signature lacks const.
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // A program that could not reach the X server did nothing yet, so it is safe to run it again.
    const std::string errors = "program-errors.txt";
    int result = -1;
    for (int attempt = 0; attempt < 10; ++attempt) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Truncating on each attempt keeps an earlier attempt's message from being mistaken for
        // this one's.
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t child = 0;
        const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0)
            return -1;
        int status = 0;
        while (waitpid(child, &status, 0) < 0)
            if (errno != EINTR)
                return -1;
        result = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(errors);
        std::stringstream text;
        text << in.rdbuf();
        // Only a failure that mentions the display is repeated; any other result stands, so a
        // program that did part of its work is not run twice.
        if (result == 0 || text.str().find("open display") == std::string::npos)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20 * (attempt + 1)));
    }
    return result;
}

// Splits PATH at its colons. For "/bin:/usr/bin" the first entry ends at 4 and the second starts
// at 5; find then returns npos, which min cuts to the length 13, and start becomes 14 and ends the
// loop.
bool haveProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string directories = path ? path : "";
    std::size_t start = 0;
    while (start <= directories.size()) {
        const std::size_t end = std::min(directories.find(':', start), directories.size());
        const std::string candidate = directories.substr(start, end - start) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// The edges are inclusive: right and bottom are the last selected column and row, not one past
// them. If nothing is selected, the box comes back as PixelBox initialises it.
PixelBox boundsOf(const sf::Image& image, const std::function<bool(sf::Color)>& selected) {
    PixelBox box;
    const sf::Vector2u size = image.getSize();
    for (unsigned int y = 0; y < size.y; ++y)
        for (unsigned int x = 0; x < size.x; ++x)
            if (selected(mv::sfml::getPixel(image, sf::Vector2u(x, y)))) {
                box.left = std::min(box.left, static_cast<int>(x));
                box.right = std::max(box.right, static_cast<int>(x));
                box.top = std::min(box.top, static_cast<int>(y));
                box.bottom = std::max(box.bottom, static_cast<int>(y));
            }
    return box;
}

namespace {

// Counts from the latest readBackBuffer that drew something; they stay unchanged when no back end
// is open.
int drawCalls = 0;
int quads = 0;

// Copies the back buffer, so it must run before the frame is displayed. The texture needs the
// window's size first, and an empty image reports that it could not be made.
sf::Image readWindow(const sf::RenderWindow& window) {
    sf::Texture texture;
    if (!mv::sfml::resize(texture, window.getSize()))
        return sf::Image();
    texture.update(window);
    return texture.copyToImage();
}

// The frame drawn by the back end, as it will be shown, with what its drawing issued.
sf::Image readDrawn(mv::DesktopBackend& desktop) {
    // The counts are read between drawing and capturing, so they belong to this frame's drawing.
    desktop.drawFrame(mv::displayState().frame);
    drawCalls = desktop.getRenderer() ? desktop.getRenderer()->getDrawCallCount() : 0;
    quads = desktop.getRenderer() ? desktop.getRenderer()->getQuadCount() : 0;
    return desktop.captureFrame();
}

// EACH_CELL would fall into the default as well, but readBackBuffer handles it before coming here.
mv::DesktopBackend::Drawing backendDrawing(Drawing drawing) {
    switch (drawing) {
        case Drawing::QUADS: return mv::DesktopBackend::QUADS;
        case Drawing::COMPOSED: return mv::DesktopBackend::COMPOSED;
        default: return mv::DesktopBackend::SHARED_IMAGE;
    }
}

} // namespace

const char* drawingName(Drawing drawing) {
    switch (drawing) {
        case Drawing::QUADS: return "as quads";
        case Drawing::COMPOSED: return "composed";
        case Drawing::SHARED_IMAGE: return "composed into a shared image";
        default: return "each cell on its own";
    }
}

// Draws the same frame by the chosen method so that results can be compared. EACH_CELL bypasses
// the back end and draws straight into the window; the others force the back end's method for one
// frame. An empty image means no back end is open.
sf::Image readBackBuffer(Drawing drawing) {
    mv::DesktopBackend* desktop = mv::DesktopBackend::getOpen();
    if (!desktop)
        return sf::Image();
    if (drawing == Drawing::EACH_CELL) {
        // Loaded on first use and kept, so repeated comparisons do not read the font file again.
        static sf::Font font;
        static const bool loaded = mv::sfml::openFont(font, mv::FONT_FILE);
        (void)loaded;
        mv::DisplayManager& display = mv::DisplayManager::getInstance();
        EachCellDrawing eachCell(font, display.getCharacterSize(), mv::cellWidth(), mv::cellHeight());
        sf::RenderWindow& window = *display.getWindow();
        window.clear(sf::Color::Black);
        drawCalls = eachCell.draw(mv::displayState().frame, window);
        quads = 0;
        return readWindow(window);
    }
    desktop->setDrawing(backendDrawing(drawing));
    const sf::Image image = readDrawn(*desktop);
    // Set back to CHEAPEST whatever was chosen before, so the forced method does not leak into
    // later frames.
    desktop->setDrawing(mv::DesktopBackend::CHEAPEST);
    return image;
}

sf::Image readBackBuffer() {
    mv::DesktopBackend* desktop = mv::DesktopBackend::getOpen();
    return desktop ? readDrawn(*desktop) : sf::Image();
}

int lastDrawCalls() { return drawCalls; }
int lastQuads() { return quads; }

std::string programName() { return program_invocation_short_name; }

// The connection is null if the server could not be reached. The destructor allows for that; the
// queries need an open connection.
XServer::XServer() : m_display(XOpenDisplay(nullptr)) {}

XServer::~XServer() {
    if (m_display)
        XCloseDisplay(m_display);
}

bool XServer::exists(WindowId window) {
    ErrorTrap trap(m_display);
    XWindowAttributes attributes;
    const Status status = XGetWindowAttributes(m_display, window, &attributes);
    return !trap.failed() && status != 0;
}

bool XServer::isViewable(WindowId window) {
    ErrorTrap trap(m_display);
    XWindowAttributes attributes;
    const Status status = XGetWindowAttributes(m_display, window, &attributes);
    // IsViewable requires every ancestor to be mapped too, so a mapped window inside an unmapped
    // parent does not count.
    return !trap.failed() && status != 0 && attributes.map_state == IsViewable;
}

bool XServer::waitViewable(WindowId window) {
    return waitUntil([&] { return isViewable(window); });
}

// Gives (-1, -1) for a window that is gone, which screenshot and coverAndUncover catch with their
// test for extents of zero or less.
sf::Vector2i XServer::size(WindowId window) {
    ErrorTrap trap(m_display);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_display, window, &attributes) || trap.failed())
        return sf::Vector2i(-1, -1);
    return sf::Vector2i(attributes.width, attributes.height);
}

sf::Vector2i XServer::screenPosition(WindowId window) {
    ErrorTrap trap(m_display);
    int x = -1;
    int y = -1;
    Window child = 0;
    // Translates the window's own corner to root coordinates. The position in its attributes would
    // be relative to its parent, which may be a window manager's frame.
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
    if (trap.failed())
        return sf::Vector2i(-1, -1);
    return sf::Vector2i(x, y);
}

std::string XServer::title(WindowId window) {
    ErrorTrap trap(m_display);
    const Atom netName = XInternAtom(m_display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::string result;
    // The length is in 32-bit units, so 1024 reads up to 4096 bytes. A missing property, or one of
    // another type, leaves the result empty and the older WM_NAME is tried below.
    if (XGetWindowProperty(m_display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &remaining, &data) == Success && data) {
        result.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    if (result.empty()) {
        char* name = nullptr;
        if (XFetchName(m_display, window, &name) && name) {
            result = name;
            XFree(name);
        }
    }
    return trap.failed() ? std::string() : result;
}

std::string XServer::instanceName(WindowId window) {
    ErrorTrap trap(m_display);
    XClassHint hint{nullptr, nullptr};
    std::string result;
    // Xlib allocates both strings and the caller must free both, though only the instance name is
    // wanted.
    if (XGetClassHint(m_display, window, &hint)) {
        if (hint.res_name)
            result = hint.res_name;
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    return trap.failed() ? std::string() : result;
}

// The flag tells whether a minimum was really supplied. (0, 0) stands for no stated limit, and
// also for a window that is gone; maximumSize follows the same rule.
sf::Vector2i XServer::minimumSize(WindowId window) {
    ErrorTrap trap(m_display);
    XSizeHints hints{};
    long supplied = 0;
    if (!XGetWMNormalHints(m_display, window, &hints, &supplied) || trap.failed() || !(hints.flags & PMinSize))
        return sf::Vector2i(0, 0);
    return sf::Vector2i(hints.min_width, hints.min_height);
}

sf::Vector2i XServer::maximumSize(WindowId window) {
    ErrorTrap trap(m_display);
    XSizeHints hints{};
    long supplied = 0;
    if (!XGetWMNormalHints(m_display, window, &hints, &supplied) || trap.failed() || !(hints.flags & PMaxSize))
        return sf::Vector2i(0, 0);
    return sf::Vector2i(hints.max_width, hints.max_height);
}

// Looks only at the root's direct children, so a window placed inside a window manager's frame is
// not found.
std::vector<WindowId> XServer::viewableTopLevelWindows(const std::string& title, const std::string& instance) {
    std::vector<WindowId> found;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    {
        ErrorTrap trap(m_display);
        if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
            return found;
    }
    // The list is a snapshot and a window may vanish while it is walked; isViewable then returns
    // false and the window is passed over.
    for (unsigned int i = 0; i < count; ++i)
        if (isViewable(children[i]) && this->title(children[i]) == title && instanceName(children[i]) == instance)
            found.push_back(children[i]);
    if (children)
        XFree(children);
    return found;
}

// Asks again on every round, because the server refuses focus to a window that is not yet viewable
// and something else may take it back. The trap swallows that refusal, and its closing XSync has
// both requests processed before the focus is read.
bool XServer::focus(WindowId window) {
    return waitUntil([&] {
        {
            ErrorTrap trap(m_display);
            XRaiseWindow(m_display, window);
            XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
        }
        Window focused = 0;
        int revert = 0;
        XGetInputFocus(m_display, &focused, &revert);
        return focused == window;
    });
}

sf::Image XServer::screenshot(WindowId window) {
    // Asked before the trap below is opened, since size opens one of its own and would clear the
    // flag.
    const sf::Vector2i extent = size(window);
    if (extent.x <= 0 || extent.y <= 0)
        return sf::Image();
    ErrorTrap trap(m_display);
    sf::Image image = xpixels::capture(m_display, window, static_cast<unsigned int>(extent.x),
                                       static_cast<unsigned int>(extent.y));
    return trap.failed() ? sf::Image() : image;
}

// Puts a white window of the same place and size on top, then destroys it, so that the window
// beneath is exposed again. False means that there was nothing to cover or that the cover never
// became viewable.
bool XServer::coverAndUncover(WindowId window) {
    const sf::Vector2i corner = screenPosition(window);
    const sf::Vector2i extent = size(window);
    if (extent.x <= 0 || extent.y <= 0)
        return false;
    XSetWindowAttributes attributes{};
    // Keeps a window manager from moving, framing or delaying the cover.
    attributes.override_redirect = True;
    attributes.background_pixel = WhitePixel(m_display, DefaultScreen(m_display));
    const Window cover = XCreateWindow(m_display, DefaultRootWindow(m_display), corner.x, corner.y,
                                       static_cast<unsigned int>(extent.x), static_cast<unsigned int>(extent.y), 0,
                                       CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel,
                                       &attributes);
    XMapRaised(m_display, cover);
    XSync(m_display, False);
    const bool shown = waitViewable(cover);
    XDestroyWindow(m_display, cover);
    XSync(m_display, False);
    return shown;
}

// Gives 0 for an unknown symbol name and for a symbol that no key carries; real key codes start at
// 8, so 0 cannot be mistaken for one.
int XServer::keycode(const std::string& keySymbolName) {
    const KeySym symbol = XStringToKeysym(keySymbolName.c_str());
    return symbol == NoSymbol ? 0 : XKeysymToKeycode(m_display, symbol);
}

void XServer::requestClose(WindowId window) { xpixels::requestClose(m_display, window); }

// Reads the setting for the whole server; the separate switches for single keys are not looked at.
bool XServer::autoRepeatIsOn() {
    XKeyboardState state{};
    XGetKeyboardControl(m_display, &state);
    return state.global_auto_repeat == AutoRepeatModeOn;
}

} // namespace windowtest
