/*
 * Opens the game window, turns world positions into pixels and puts coloured characters on it
 * frame by frame. startUp() makes the window, then the font, then the batch that depends on both.
 * After that drawChar() either queues cells in m_batch or draws them straight away, flushCells()
 * sends the queue to the window, and presentFrame() shows the result and blackens the window for
 * the next frame. Drawing is laid out in logical pixels throughout; m_letterbox alone relates them
 * to the real window size, for the view as well as for pointer positions.
 */
#include <morvane/display/DisplayManager.h>

#include <morvane/core/Constants.h>
#include <morvane/core/LogManager.h>
#include <morvane/display/Color.h>
#include <morvane/display/ScreenArea.h>
#include <morvane/world/WorldManager.h>

#include <SFML/OpenGL.hpp>

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace mv {

namespace {

// How long a start-up waits for an X server that refuses it: a server resetting after its last
// client left (the previous program on it, say) takes tens of milliseconds to accept again.
constexpr std::chrono::milliseconds DISPLAY_RETRY_TIME(1000);
constexpr std::chrono::milliseconds DISPLAY_RETRY_PAUSE(5);

// SFML aborts the process when it cannot reach an X server, so a connection of our own comes
// first. The caller keeps it open until the window exists: a server whose last client leaves
// resets, and SFML's connection, made right after, would land in that reset and could fail.
Display* connectToDisplayServer() {
    // With DISPLAY unset or empty there is no server to wait for, so the start-up fails at once
    // and skips the second of retries.
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        return nullptr;
    const auto deadline = std::chrono::steady_clock::now() + DISPLAY_RETRY_TIME;
    // The deadline is looked at after an attempt, so at least one is made. A server that keeps
    // refusing is asked about every 5 ms, some 200 times at most, before null goes back to the
    // caller.
    for (;;) {
        Display* display = XOpenDisplay(nullptr);
        if (display || std::chrono::steady_clock::now() >= deadline)
            return display;
        std::this_thread::sleep_for(DISPLAY_RETRY_PAUSE);
    }
}

// Mesa's and others' renderers that run on the processor, by the name OpenGL gives them.
bool isSoftwareRenderer(const char* renderer) {
    // OpenGL gives a null name when no context is current or the query fails; that counts as
    // hardware, which leaves composing off.
    if (!renderer)
        return false;
    // The names are searched for as substrings, case and all, because a renderer string usually
    // carries more, such as the vector width, around the name.
    const std::string name(renderer);
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader", "swrast"})
        if (name.find(software) != std::string::npos)
            return true;
    return false;
}

// Titles are UTF-8, so that a game may name itself in any language.
sf::String windowString(const std::string& text) { return sf::String::fromUtf8(text.begin(), text.end()); }

} // namespace

DisplayManager::DisplayManager()
    : m_font(),
      m_fontFile(FONT_FILE),
      m_fontLoaded(false),
      m_fullscreen(false),
      m_window(),
      m_letterbox(static_cast<float>(WINDOW_WIDTH_PIXELS), static_cast<float>(WINDOW_HEIGHT_PIXELS)),
      m_widthPixels(WINDOW_WIDTH_PIXELS),
      m_heightPixels(WINDOW_HEIGHT_PIXELS),
      m_columns(WINDOW_COLUMNS),
      m_rows(WINDOW_ROWS),
      m_drawMode(BATCHED),
      m_batch(),
      m_softwareRenderer(false),
      m_pendingDrawCalls(0),
      m_pendingQuads(0),
      m_lastDrawCalls(0),
      m_lastQuads(0),
      m_text(),
      m_background(),
      m_recorder(nullptr),
      m_windowTitle(WINDOW_TITLE) {
    setType("DisplayManager");
}

DisplayManager::~DisplayManager() = default;

DisplayManager& DisplayManager::getInstance() {
    static DisplayManager instance;
    return instance;
}

// Twice the shorter side of a cell, rounded down. A picture of 1024 by 768 pixels with 80 by 24
// cells has cells of 12.8 by 32, which gives size 25.
unsigned int DisplayManager::getCharacterSize() const {
    const float width = static_cast<float>(m_widthPixels) / static_cast<float>(m_columns);
    const float height = static_cast<float>(m_heightPixels) / static_cast<float>(m_rows);
    return static_cast<unsigned int>(2 * std::min(width, height));
}

int DisplayManager::startUp() {
    LogManager& log = LogManager::getInstance();
    if (m_window) {
        log.logMessage("DisplayManager::startUp(): DisplayManager is already start up.");
        return 0;
    }
    // When no connection is made, SFML is never asked for a window; m_window stays null and the
    // check further down reports the failure.
    ScreenArea usable{0, 0, m_widthPixels, m_heightPixels};
    ScreenArea placed = usable;
    if (Display* heldConnection = connectToDisplayServer()) {
        // The same connection tells how much of the screen the window may take.
        usable = m_fullscreen ? wholeScreenArea(heldConnection) : usableScreenArea(heldConnection);
        placed = m_fullscreen ? usable : fitWindowToArea(m_widthPixels, m_heightPixels, usable);
        const sf::VideoMode mode(static_cast<unsigned int>(placed.width), static_cast<unsigned int>(placed.height), 32);
        const sf::Uint32 style = m_fullscreen ? sf::Style::Fullscreen : sf::Style::Titlebar;
        m_window.reset(new sf::RenderWindow(mode, windowString(m_windowTitle), style));
        if (!m_window->isOpen())
            m_window.reset();
        XCloseDisplay(heldConnection);
    }
    if (!m_window) {
        log.logMessage("DisplayManager::startUp(): Failed to create window.");
        return -1;
    }
    // SFML 2.5 centres new windows using the screen's width for both axes, which pushes a
    // full-height window off the bottom of the screen.
    m_window->setPosition(sf::Vector2i(placed.left, placed.top));
    // Uses the size the window really got, which may differ from the logical one, so it has to
    // come after the window is created.
    fitViewToWindow();
    m_window->setMouseCursorVisible(false);
    m_window->setKeyRepeatEnabled(false);
    m_window->setVerticalSyncEnabled(true);
    // The batch takes its target to be black at the start of a frame, and this makes it true for
    // the first one.
    m_window->clear(sf::Color::Black);

    m_fontLoaded = m_font.loadFromFile(m_fontFile);
    if (!m_fontLoaded) {
        log.logMessage("DisplayManager::startUp(): Failed to load font.");
        return -1;
    }
    // glGetString needs a current context, so setActive comes first and the && skips the query
    // when activation fails.
    m_softwareRenderer = m_window->setActive(true) &&
                         isSoftwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    m_batch.setComposeFrom(m_softwareRenderer ? CellBatch::COMPOSE_FROM_GLYPHS : CellBatch::NEVER_COMPOSE);
    const unsigned int size = getCharacterSize();
    // The batch and m_text are given the font by address or reference, so it is loaded before they
    // see it, and as a member it stays in place while they use it.
    m_batch.setFont(&m_font, size);
    m_batch.setScreenSize(static_cast<unsigned int>(m_widthPixels), static_cast<unsigned int>(m_heightPixels));
    m_text.setFont(m_font);
    m_text.setCharacterSize(size);
    m_text.setStyle(sf::Text::Bold);
    m_background.setSize(sf::Vector2f(cellWidth(), cellHeight()));
    m_background.setFillColor(sf::Color::Black);
    setStarted(true);
    return 0;
}

// Does nothing without a window, so a second call is harmless. Cells queued but not yet presented
// are dropped, and the letterbox goes back to the one the constructor made.
void DisplayManager::shutDown() {
    if (!m_window)
        return;
    m_window->close();
    m_window.reset();
    m_letterbox = Letterbox(static_cast<float>(m_widthPixels), static_cast<float>(m_heightPixels));
    m_batch.clear();
    setStarted(false);
}

int DisplayManager::drawChar(Vec2 worldPosition, char character, int color) {
    // Recording comes before the window check, so a recorder sees the call even when the method
    // then returns -1.
    if (m_recorder)
        m_recorder->push_back(DrawnCell{worldPosition, character, color});
    if (!m_window)
        return -1;
    // Subtracting the view's corner turns a world position into a screen cell, and the cell size
    // turns that into pixels. With the corner at (10, 5) and cells of 16 by 32, world (12, 6)
    // lands at x = 32, y = 32.
    const Vec2 corner = WorldManager::getInstance().getViewRect().getTopLeft();
    const float width = cellWidth();
    const float height = cellHeight();
    const float x = width * (worldPosition.getX() - corner.getX());
    const float y = height * (worldPosition.getY() - corner.getY());
    // The rectangle is shifted against the text position by a tenth of a cell left and a fifth
    // down: for a cell of 16 by 32 at (32, 32) it starts at (30.4, 38.4).
    const float backgroundLeft = x - width / 10;
    const float backgroundTop = y + height / 5;

    if (m_drawMode == BATCHED) {
        m_batch.addCell(x, y, character, toScreenColor(color), backgroundLeft, backgroundTop, width, height);
        return 0;
    }
    // This cell goes to the window at once, so the batch must learn that the window is no longer
    // plain black in case cells are queued later in the same frame.
    m_batch.noteTargetDrawn();
    m_background.setPosition(backgroundLeft, backgroundTop);
    m_window->draw(m_background);
    m_text.setString(sf::String(std::string(1, character)));
    m_text.setFillColor(toScreenColor(color));
    m_text.setPosition(x, y);
    m_window->draw(m_text);
    m_pendingDrawCalls += 2;
    return 0;
}

// Each character takes the next column, with no wrapping at the edge. The result depends on the
// window alone, so an empty text also returns 0 while one is open.
int DisplayManager::drawString(Vec2 worldPosition, const std::string& text, int color) {
    for (std::size_t i = 0; i < text.size(); ++i)
        drawChar(Vec2(worldPosition.getX() + static_cast<float>(i), worldPosition.getY()), text[i], color);
    return m_window ? 0 : -1;
}

void DisplayManager::setWindowTitle(const std::string& title) {
    m_windowTitle = title;
    if (m_window)
        m_window->setTitle(windowString(m_windowTitle));
}

const std::string& DisplayManager::getWindowTitle() const { return m_windowTitle; }

void DisplayManager::flushCells() {
    if (!m_window)
        return;
    // Added up rather than assigned, because a change of mode can flush several times within one
    // frame.
    m_pendingDrawCalls += m_batch.draw(*m_window);
    m_pendingQuads += m_batch.getDrawnQuadCount();
}

// The order matters: queued cells must reach the window before display(), and m_batch.clear() may
// declare the target black only once the window has been cleared. The pending counts become the
// last frame's and restart at zero.
void DisplayManager::presentFrame() {
    if (!m_window)
        return;
    flushCells();
    m_lastDrawCalls = m_pendingDrawCalls;
    m_pendingDrawCalls = 0;
    m_lastQuads = m_pendingQuads;
    m_pendingQuads = 0;
    m_window->display();
    m_window->clear(sf::Color::Black);
    m_batch.clear();
}

sf::Vector2f DisplayManager::windowToLogical(int x, int y) const { return m_letterbox.toLogical(x, y); }

void DisplayManager::fitViewToWindow() {
    if (!m_window)
        return;
    const sf::Vector2u size = m_window->getSize();
    const sf::Vector2f logical(static_cast<float>(m_widthPixels), static_cast<float>(m_heightPixels));
    m_letterbox = Letterbox(size.x, size.y, logical.x, logical.y);
    // The view spans the logical picture whatever the window measures, so drawing coordinates stay
    // the same after a resize and only the viewport changes.
    sf::View view(sf::FloatRect(0, 0, logical.x, logical.y));
    view.setViewport(m_letterbox.getViewport());
    m_window->setView(view);
}

int DisplayManager::getColumns() const { return m_columns; }
int DisplayManager::getRows() const { return m_rows; }
int DisplayManager::getWidthPixels() const { return m_widthPixels; }
int DisplayManager::getHeightPixels() const { return m_heightPixels; }
sf::RenderWindow* DisplayManager::getWindow() const { return m_window.get(); }
void DisplayManager::setDrawMode(DrawMode mode) {
    // Cells already queued are drawn first; otherwise cells drawn directly afterwards would end up
    // underneath them, though they were asked for later.
    if (!m_batch.isEmpty())
        flushCells();
    m_drawMode = mode;
}
// Only the pointer is kept, so the vector must outlive the recording or be replaced here before it
// goes.
void DisplayManager::setCellRecorder(std::vector<DrawnCell>* recorder) { m_recorder = recorder; }
std::vector<DrawnCell>* DisplayManager::getCellRecorder() const { return m_recorder; }
void DisplayManager::setFontFile(const std::string& fileName) { m_fontFile = fileName; }
const std::string& DisplayManager::getFontFile() const { return m_fontFile; }
bool DisplayManager::hasFont() const { return m_fontLoaded; }
void DisplayManager::setFullscreen(bool fullscreen) { m_fullscreen = fullscreen; }
bool DisplayManager::isFullscreen() const { return m_fullscreen; }
DrawMode DisplayManager::getDrawMode() const { return m_drawMode; }
void DisplayManager::setBatchWay(BatchWay way) {
    // Cells queued so far are still drawn the way that was set when they were added.
    if (!m_batch.isEmpty())
        flushCells();
    m_batch.setWay(way);
}
BatchWay DisplayManager::getBatchWay() const { return m_batch.getWay(); }
bool DisplayManager::rendersInSoftware() const { return m_softwareRenderer; }
int DisplayManager::getDrawCallCount() const { return m_lastDrawCalls; }
int DisplayManager::getQuadCount() const { return m_lastQuads; }

// The size may be fractional: 1000 pixels over 80 columns give 12.5. As it goes through
// getInstance(), the DisplayManager constructor must not call it, since the instance would still
// be under construction.
float cellWidth() {
    const DisplayManager& display = DisplayManager::getInstance();
    return static_cast<float>(display.getWidthPixels()) / static_cast<float>(display.getColumns());
}

float cellHeight() {
    const DisplayManager& display = DisplayManager::getInstance();
    return static_cast<float>(display.getHeightPixels()) / static_cast<float>(display.getRows());
}

sf::Color toScreenColor(int color) {
    switch (color) {
        case BLACK: return sf::Color(0, 0, 0);
        case RED: return sf::Color(255, 0, 0);
        case GREEN: return sf::Color(0, 255, 0);
        case YELLOW: return sf::Color(255, 255, 0);
        case BLUE: return sf::Color(0, 0, 255);
        case MAGENTA: return sf::Color(255, 0, 255);
        case CYAN: return sf::Color(0, 255, 255);
        // Any value without a case of its own, out of range or not, is shown in white.
        default: return sf::Color(255, 255, 255);
    }
}

} // namespace mv
