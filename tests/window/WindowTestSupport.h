#ifndef MORVANE_WINDOW_TEST_SUPPORT_H
#define MORVANE_WINDOW_TEST_SUPPORT_H

#include <SFML/Graphics.hpp>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// Xlib's headers define macros (None, Bool, Status, ...) that clash with SFML and GoogleTest, so
// they stay inside the support code: windows travel as plain XIDs, key symbols by name.
struct _XDisplay;

// Helpers for tests that open a real window on the X server named by DISPLAY.
namespace windowtest {

using WindowId = unsigned long;

// Whether an X server answers on DISPLAY.
bool haveDisplay();

// Skips the calling test when there is no X server to open windows on.
#define MV_REQUIRE_DISPLAY()                                                     \
    do {                                                                         \
        if (!::windowtest::haveDisplay())                                        \
            GTEST_SKIP() << "No X display (DISPLAY unset or unreachable)";       \
    } while (0)

// Every window the engine opens covers the whole screen at its top-left corner, so tests that
// run in parallel on one server stack their windows on top of each other. Tests that only draw
// and read their own back buffer may share the server; a test that drives the real pointer and
// keyboard focus, or counts the windows on the server, needs it to itself. The claim lasts until
// the process ends, since the engine's window does too.
enum class ServerClaim { SHARED, EXCLUSIVE };
void claimServer(ServerClaim claim);

// Puts the repository's font where the display looks for it: the working directory.
void provideFont();

// The log so far, for failure messages.
std::string logText();

// Polls the condition until it holds or the time is up; returns its last value.
bool waitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(15));

// Runs a program found on PATH with the arguments, again if it could not reach the X server;
// returns its exit status, or -1.
int runProgram(const std::vector<std::string>& arguments);
bool haveProgram(const std::string& name);

// The smallest box holding every selected pixel of an image; inclusive pixel indices.
struct PixelBox {
    int left = 1 << 30;
    int top = 1 << 30;
    int right = -(1 << 30);
    int bottom = -(1 << 30);
    bool isEmpty() const { return right < left; }
};
PixelBox boundsOf(const sf::Image& image, const std::function<bool(sf::Color)>& selected);
inline bool isLit(sf::Color color) { return color.r || color.g || color.b; }

// The ways a frame reaches the window: the desktop back end's three (glyph quads, a composed
// picture drawn through OpenGL, a composed picture the X server puts from shared memory), and the
// plain reference of a rectangle and a text per cell.
enum class Drawing { QUADS, COMPOSED, SHARED_IMAGE, EACH_CELL };
const char* drawingName(Drawing drawing);

// The cells drawn so far this frame, drawn the given way (or the way the window chose when it
// opened) and read back as the window will show them: the back buffer for a frame drawn through
// OpenGL, the picture itself for one the server puts. The frame goes on, and presentFrame shows it.
sf::Image readBackBuffer(Drawing drawing);
sf::Image readBackBuffer();
// What that last drawing issued.
int lastDrawCalls();
int lastQuads();

// Requests the server refuses, sent on the window library's own connection (the current OpenGL
// context's) and waited for: each of the request codes given, mapping (8) or unmapping (10) a
// window that does not exist.
void sendRefusedRequests(const std::vector<int>& requestCodes, WindowId missing);

// A private connection to the X server, for looking at windows the way a window manager or a
// screenshot tool would, independently of the engine's own connection.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

        // False for a window that does not exist (any longer).
    bool exists(WindowId window);
    bool isViewable(WindowId window);
    bool waitViewable(WindowId window);
    // The window's size, and its top-left corner on the screen.
    sf::Vector2i size(WindowId window);
    sf::Vector2i screenPosition(WindowId window);
    // _NET_WM_NAME when set, else WM_NAME.
    std::string title(WindowId window);
    // WM_CLASS's instance name: the program name for windows the window library opens.
    std::string instanceName(WindowId window);
    // WM_NORMAL_HINTS' minimum and maximum sizes; (0, 0) when not given.
    sf::Vector2i minimumSize(WindowId window);
    sf::Vector2i maximumSize(WindowId window);

    // Viewable top-level windows with this title opened by a program of this name.
    std::vector<WindowId> viewableTopLevelWindows(const std::string& title, const std::string& instance);

    // Raises the window and gives it the keyboard focus, and waits until the server agrees.
    bool focus(WindowId window);

    // What the screen shows in the window: the presented frame, not the back buffer.
    sf::Image screenshot(WindowId window);
    // Lays a white window over the whole window until the server shows it, then takes it away,
    // as another program's window passing over it would.
    bool coverAndUncover(WindowId window);

    // The key code of the keyboard key whose key symbol has this name ("Shift_R"); 0 for none.
    int keycode(const std::string& keySymbolName);

    // What a window manager sends when the user asks to close the window.
    void requestClose(WindowId window);

    bool autoRepeatIsOn();

private:
    _XDisplay* m_display;
};

// The name this test program runs under, as the window library reports it in WM_CLASS.
std::string programName();

} // namespace windowtest

#endif
