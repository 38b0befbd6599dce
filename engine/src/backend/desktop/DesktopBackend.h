#ifndef MORVANE_BACKEND_DESKTOP_DESKTOPBACKEND_H
#define MORVANE_BACKEND_DESKTOP_DESKTOPBACKEND_H

#include "backend/Backend.h"
#include "backend/desktop/BatchedCell.h"
#include "backend/desktop/CellRenderer.h"
#include "backend/desktop/GlyphTable.h"
#include "backend/desktop/Letterbox.h"
#include "backend/desktop/QuadRenderer.h"
#include "backend/desktop/WindowEvent.h"

#include <SFML/Graphics.hpp>

#include <memory>
#include <string>
#include <vector>

namespace mv {

// A window on the X desktop through SFML: fitted to the usable screen area (or covering the
// screen), the logical picture letterboxed into it, the pointer mapped back through the same
// box, and the frame drawn the way that costs least on the window's OpenGL: glyph quads on a GPU
// and wherever the picture is shown scaled; on a software rasteriser, unscaled, a picture composed
// in memory, handed to the X server as shared memory (through OpenGL as a texture where the
// server cannot share memory).
class DesktopBackend : public Backend {
public:
    // How frames are drawn: chosen from the renderer when the window opens, unless forced.
    // SHARED_IMAGE falls back to COMPOSED where the server cannot share memory with us, or the
    // window shows the picture scaled.
    enum Drawing { CHEAPEST, QUADS, COMPOSED, SHARED_IMAGE };

    DesktopBackend();
    ~DesktopBackend() override;

    const char* getName() const override;
    int open(const BackendSettings& settings) override;
    void close() override;
    bool isOpen() const override;
    void present(const CellFrame& frame) override;
    bool pollEvent(InputEvent& event) override;
    void setTitle(const char* title) override;
    void setKeyRepeat(bool repeat) override;
    void* getNativeWindow() const override;
    bool hasFont() const override;

    // The window event in the engine's terms; a resize refits the picture and gives false.
    bool translate(const sfml::WindowEvent& event, InputEvent& input);

    // The frame drawn, not yet shown, and what it looks like, for tests and benchmarks.
    void drawFrame(const CellFrame& frame);
    sf::Image captureFrame() const;
    // Waits until the frame presented last is on the screen.
    void waitUntilShown();
    const CellRenderer* getRenderer() const;
    // Whether the window's OpenGL renders on the processor.
    bool rendersInSoftware() const;
    // How frames are drawn from now on; CHEAPEST, the way the window chose when it opened,
    // unless a test or a benchmark says otherwise.
    void setDrawing(Drawing drawing);
    // Shows the picture scaled into the window's present size, black bars where aspects differ.
    void fitViewToWindow();

    // The desktop window open now, if any (there is at most one).
    static DesktopBackend* getOpen();

private:
    void chooseRenderer();
    CellRenderer* sharedImageRenderer();
    // The quad way, which also draws the frames the composing ways cannot.
    QuadRenderer& quadRenderer();
    void layOut(const CellFrame& frame);

    BackendSettings m_settings;
    std::string m_title;
    std::unique_ptr<sf::RenderWindow> m_window;
    std::vector<char> m_fontBytes;
    sf::Font m_font;
    bool m_fontLoaded;
    Letterbox m_letterbox;
    GlyphTable m_glyphs;
    Drawing m_drawing;
    // Each made when first taken, kept while the window is open: a test or a benchmark may switch.
    std::unique_ptr<QuadRenderer> m_quads;
    std::unique_ptr<CellRenderer> m_composed;
    std::unique_ptr<CellRenderer> m_shared;
    // Whether the server refused shared pictures for this window: asked once a window.
    bool m_sharedRefused;
    CellRenderer* m_renderer;
    bool m_software;
    // The window's loss was reported as its close.
    bool m_lossTold;
    std::vector<BatchedCell> m_cells;
};

Backend* createDesktopBackend();

} // namespace mv

#endif
