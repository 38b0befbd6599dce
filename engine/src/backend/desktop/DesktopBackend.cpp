#include "backend/desktop/DesktopBackend.h"

#include "backend/CellGeometry.h"
#include "backend/EngineFont.h"
#include "backend/LogStreamBuffer.h"
#include "backend/OpenFailure.h"
#include "backend/desktop/DisplayServer.h"
#include "backend/desktop/NewWindowMover.h"
#include "backend/desktop/QuadRenderer.h"
#include "backend/desktop/ScreenArea.h"
#include "backend/desktop/ScreenColor.h"
#include "backend/desktop/SfmlCompat.h"
#include "backend/desktop/WindowEvent.h"
#include "backend/desktop/XErrors.h"
#include "backend/desktop/software/ComposedRenderer.h"
#include "backend/desktop/software/SharedImageRenderer.h"
#include "core/RegularFile.h"

#include <morvane/core/LogManager.h>

#include <SFML/OpenGL.hpp>
#include <SFML/System/Err.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace mv {

namespace {

// No font file is anywhere near this; a larger "font" is taken for something else.
constexpr std::size_t FONT_FILE_LIMIT = 64u << 20;

DesktopBackend* openDesktop = nullptr;

// Titles are UTF-8, so that a game may name itself in any language.
sf::String windowString(const std::string& text) { return sf::String::fromUtf8(text.begin(), text.end()); }

void refuseShallowScreen(int screenDepth) {
    const char* display = std::getenv("DISPLAY");
    LogManager::getInstance().logMessage(
        "DesktopBackend::open(): The X screen at DISPLAY=%s has %d-bit colour and no OpenGL visual of that depth; "
        "a window needs a screen of 16-bit colour or more.",
        display ? display : "", screenDepth);
    setOpenFailure("the X screen at DISPLAY=" + std::string(display ? display : "") + " has " +
                   std::to_string(screenDepth) + "-bit colour, and the window needs 16 bits or more");
}

} // namespace

DesktopBackend::DesktopBackend()
    : m_settings(),
      m_title(),
      m_window(),
      m_fontBytes(),
      m_font(),
      m_fontLoaded(false),
      m_letterbox(static_cast<float>(m_settings.widthPixels), static_cast<float>(m_settings.heightPixels)),
      m_glyphs(),
      m_drawing(CHEAPEST),
      m_quads(),
      m_composed(),
      m_shared(),
      m_sharedRefused(false),
      m_renderer(nullptr),
      m_software(false),
      m_lossTold(false),
      m_cells() {
    // SFML's warnings ("Setting vertical sync not supported" on a server without the
    // extension) are for the log, not the player's terminal.
    sf::err().rdbuf(sfmlMessages());
}

DesktopBackend::~DesktopBackend() { close(); }

const char* DesktopBackend::getName() const { return "desktop"; }

int DesktopBackend::open(const BackendSettings& settings) {
    if (m_window)
        return 0;
    m_settings = settings;
    m_title = settings.title ? settings.title : "";
    // The caller's strings are read during open only.
    m_settings.title = nullptr;
    m_settings.fontFile = nullptr;
    // Xlib's handlers would print to the terminal and end the process, saving nothing.
    catchXErrors();
    m_lossTold = false;
    _XDisplay* heldConnection = connectToDisplayServer();
    if (!heldConnection)
        return -1;
    surviveLostConnection(heldConnection);
    int screenDepth = 0;
    const int colourDepth = windowColourDepth(heldConnection, screenDepth);
    if (colourDepth == 0) {
        disconnectFromDisplayServer(heldConnection);
        refuseShallowScreen(screenDepth);
        return -1;
    }
    // The same connection tells how much of the screen the window may take.
    const ScreenArea usable = settings.fullscreen ? wholeScreenArea(heldConnection) : usableScreenArea(heldConnection);
    const ScreenArea placed =
        settings.fullscreen ? usable : fitWindowToArea(settings.widthPixels, settings.heightPixels, usable);
    const sf::Vector2u size(static_cast<unsigned int>(placed.width), static_cast<unsigned int>(placed.height));
    m_window.reset(new sf::RenderWindow());
    {
        // A full-screen window is placed at the screen's corner by the library itself.
        std::unique_ptr<NewWindowMover> mover(settings.fullscreen ? nullptr : new NewWindowMover(heldConnection, placed));
        if (!sfml::openWindow(*m_window, size, static_cast<unsigned int>(colourDepth), windowString(m_title),
                              settings.fullscreen))
            m_window.reset();
    }
    disconnectFromDisplayServer(heldConnection);
    if (!m_window)
        return -1;
    // SFML does not centre new windows on X: 2.5 uses the screen's width for both axes, 3.0
    // subtracts half the window from the whole screen; either pushes a full-height window off
    // the bottom of the screen. The mover put it in place already where no window manager does;
    // a window manager is asked again here.
    m_window->setPosition(sf::Vector2i(placed.left, placed.top));
    fitViewToWindow();
    m_window->setMouseCursorVisible(false);
    m_window->setKeyRepeatEnabled(false);
    m_window->setVerticalSyncEnabled(true);
    m_window->clear(sf::Color::Black);

    // Read whole, and only from a regular file: a FIFO or a device in the font's place would
    // otherwise block or never end. No file named means the engine's own font; a file that does
    // not load is a failure, but the text is drawn in the engine's font all the same.
    const bool ownFont = !settings.fontFile || !*settings.fontFile;
    m_fontLoaded = !ownFont && readRegularFile(settings.fontFile, FONT_FILE_LIMIT, m_fontBytes) == 0 &&
                   sfml::openFont(m_font, m_fontBytes.data(), m_fontBytes.size());
    const bool drawable = m_fontLoaded || sfml::openFont(m_font, engineFont, engineFontSize);
    m_fontLoaded = m_fontLoaded || ownFont;
    m_software = m_window->setActive(true) &&
                 isSoftwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    surviveLostConnection(currentContextConnection());
    // An X window is a number; elsewhere the handle is not watched.
    watchWindow(static_cast<unsigned long>((std::uintptr_t)sfml::nativeHandle(*m_window)));
    if (drawable)
        m_glyphs.setFont(&m_font, CellGeometry(settings).getCharacterSize());
    chooseRenderer();
    openDesktop = this;
    return 0;
}

void DesktopBackend::chooseRenderer() {
    m_renderer = nullptr;
    if (!m_window || !m_glyphs.hasFont())
        return;
    const unsigned int width = static_cast<unsigned int>(m_settings.widthPixels);
    const unsigned int height = static_cast<unsigned int>(m_settings.heightPixels);
    // On a software rasteriser each small quad costs far more than its pixels, and uploading a
    // picture and drawing it costs more than composing it; on a GPU quads cost a fraction of
    // composing. A picture shown scaled is drawn as quads too: they are rasterised at the
    // window's own size, where a composed picture would be smoothed down to it, softening every
    // glyph.
    const sf::IntRect box = m_letterbox.getPixelBox();
    const bool unscaled = sfml::rectSize(box) == sf::Vector2i(m_settings.widthPixels, m_settings.heightPixels);
    Drawing way = m_drawing;
    if (way == CHEAPEST)
        way = m_software && unscaled ? SHARED_IMAGE : QUADS;
    if (way == SHARED_IMAGE && unscaled)
        m_renderer = sharedImageRenderer();
    if (way == COMPOSED || (way == SHARED_IMAGE && !m_renderer)) {
        if (!m_composed)
            m_composed.reset(new ComposedRenderer(*m_window, m_glyphs, width, height, quadRenderer()));
        m_renderer = m_composed.get();
    }
    if (way == QUADS)
        m_renderer = &quadRenderer();
    m_renderer->place(box, m_window->getSize());
}

CellRenderer* DesktopBackend::sharedImageRenderer() {
    if (!m_shared && !m_sharedRefused) {
        const unsigned int width = static_cast<unsigned int>(m_settings.widthPixels);
        const unsigned int height = static_cast<unsigned int>(m_settings.heightPixels);
        std::unique_ptr<SharedImageRenderer> shared(
            new SharedImageRenderer(*m_window, m_glyphs, width, height, quadRenderer()));
        m_sharedRefused = !shared->isOpen();
        if (!m_sharedRefused)
            m_shared = std::move(shared);
    }
    return m_shared.get();
}

QuadRenderer& DesktopBackend::quadRenderer() {
    if (!m_quads)
        m_quads.reset(new QuadRenderer(*m_window, m_glyphs.getPage(), static_cast<unsigned int>(m_settings.widthPixels),
                                       static_cast<unsigned int>(m_settings.heightPixels)));
    return *m_quads;
}

void DesktopBackend::setDrawing(Drawing drawing) {
    m_drawing = drawing;
    chooseRenderer();
}

void DesktopBackend::close() {
    if (!m_window)
        return;
    m_renderer = nullptr;
    m_composed.reset();
    m_shared.reset();
    m_quads.reset();
    m_sharedRefused = false;
    m_glyphs.setFont(nullptr, 0);
    m_window->close();
    m_window.reset();
    watchWindow(0);
    m_letterbox = Letterbox(static_cast<float>(m_settings.widthPixels), static_cast<float>(m_settings.heightPixels));
    if (openDesktop == this)
        openDesktop = nullptr;
}

bool DesktopBackend::isOpen() const { return m_window != nullptr; }

void DesktopBackend::layOut(const CellFrame& frame) {
    m_cells.clear();
    if (!m_glyphs.hasFont())
        return;
    const CellGeometry cells(m_settings);
    for (const FrameCell& cell : frame) {
        const float x = cells.getLeft(cell.x);
        const float y = cells.getTop(cell.y);
        BatchedCell batched;
        batched.background =
            PixelRect(cells.getBackgroundLeft(x), cells.getBackgroundTop(y), cells.getWidth(), cells.getHeight());
        batched.color = toScreenColor(cell.color);
        batched.character = cell.character;
        batched.hasGlyph = m_glyphs.quadFor(cell.character, x, y, batched.glyphArea, batched.glyphTexture);
        m_cells.push_back(batched);
    }
}

void DesktopBackend::drawFrame(const CellFrame& frame) {
    if (!m_window)
        return;
    layOut(frame);
    if (m_renderer)
        m_renderer->draw(m_cells);
    else
        m_window->clear(sf::Color::Black);
}

sf::Image DesktopBackend::captureFrame() const { return m_renderer ? m_renderer->capture() : sf::Image(); }

void DesktopBackend::waitUntilShown() {
    if (m_renderer)
        m_renderer->waitUntilShown();
}

void DesktopBackend::present(const CellFrame& frame) {
    if (!m_window || isDisplayLost())
        return;
    drawFrame(frame);
    if (m_renderer)
        m_renderer->show();
    else
        m_window->display();
}

bool DesktopBackend::pollEvent(InputEvent& event) {
    if (!m_window)
        return false;
    sfml::WindowEvent windowEvent;
    while (!isDisplayLost() && sfml::pollEvent(*m_window, windowEvent))
        if (translate(windowEvent, event))
            return true;
    if (m_renderer && !isDisplayLost())
        m_renderer->repaintExposed();
    // A lost window is closed, once, so that the frame loop ends as after a close.
    if (isDisplayLost() && !m_lossTold) {
        m_lossTold = true;
        event = InputEvent();
        event.kind = InputEvent::CLOSED;
        return true;
    }
    return false;
}

bool DesktopBackend::translate(const sfml::WindowEvent& event, InputEvent& input) {
    if (event.kind == sfml::WindowEvent::RESIZED) {
        fitViewToWindow();
        return false;
    }
    return translateWindowEvent(event, m_letterbox, CellGeometry(m_settings), input);
}

void DesktopBackend::fitViewToWindow() {
    if (!m_window)
        return;
    const sf::Vector2u size = m_window->getSize();
    const sf::Vector2f logical(static_cast<float>(m_settings.widthPixels), static_cast<float>(m_settings.heightPixels));
    m_letterbox = Letterbox(size.x, size.y, logical.x, logical.y);
    sf::View view(sf::FloatRect(sf::Vector2f(0, 0), logical));
    view.setViewport(m_letterbox.getViewport());
    m_window->setView(view);
    if (m_renderer)
        chooseRenderer();
}


void DesktopBackend::setTitle(const char* title) {
    m_title = title ? title : "";
    if (m_window)
        m_window->setTitle(windowString(m_title));
}

void DesktopBackend::setKeyRepeat(bool repeat) {
    if (m_window)
        m_window->setKeyRepeatEnabled(repeat);
}

void* DesktopBackend::getNativeWindow() const { return m_window.get(); }
bool DesktopBackend::hasFont() const { return m_fontLoaded; }
const CellRenderer* DesktopBackend::getRenderer() const { return m_renderer; }
bool DesktopBackend::rendersInSoftware() const { return m_software; }
DesktopBackend* DesktopBackend::getOpen() { return openDesktop; }

Backend* createDesktopBackend() { return new DesktopBackend(); }

} // namespace mv
