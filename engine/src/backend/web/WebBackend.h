#ifndef MORVANE_BACKEND_WEB_WEBBACKEND_H
#define MORVANE_BACKEND_WEB_WEBBACKEND_H

#include "backend/Backend.h"
#include "backend/CellGrid.h"
#include "backend/web/WebCellRenderer.h"
#include "backend/web/WebGlyphAtlas.h"
#include "backend/web/WebLetterbox.h"

#include <emscripten/html5.h>

#include <deque>

namespace mv {

// The game in a web page, built with Emscripten: frames drawn with WebGL into the page's canvas
// (its id is "canvas"), fitted to the window and letterboxed; keys and the mouse from the page's
// events; on a touch screen a finger is the mouse's left button (down, moved, up); sound through
// Web Audio, from the player's first key press, click or touch. The page is the
// game's own (its title, the line of controls under the canvas): see shell.html beside this.
// For the page's scripts and tests, window.morvane tells what the back end did (WebPage.h),
// and window.morvane.cellAt(column, row) reads the last frame shown as whole cells.
class WebBackend : public Backend {
public:
    WebBackend();
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    const char* getName() const override { return "web"; }

    // The page's title is the game's, set by the page: settings.title does not rename it.
    int open(const BackendSettings& settings) override;
    // Also tells the player, on the page, that the game is over and how to play again.
    void close() override;
    bool isOpen() const override { return m_open; }

    void present(const CellFrame& frame) override;
    bool pollEvent(InputEvent& event) override;
    void setKeyRepeat(bool repeat) override { m_keyRepeat = repeat; }
    bool hasFont() const override { return m_fontRead; }

    // The last frame shown, as whole cells; what window.morvane.cellAt reads.
    const CellGrid& getPresentedGrid() const { return m_presented; }

private:
    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* backend);
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* backend);
    static EM_BOOL onWheel(int type, const EmscriptenWheelEvent* event, void* backend);
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* backend);
    static EM_BOOL onFocus(int type, const EmscriptenFocusEvent* event, void* backend);
    static EM_BOOL onResize(int type, const EmscriptenUiEvent* event, void* backend);
    static EM_BOOL onContextLost(int type, const void* reserved, void* backend);
    static EM_BOOL onContextRestored(int type, const void* reserved, void* backend);

    void listen(bool on);
    void push(const InputEvent& event);
    // The player's first key press or click: browsers allow sound from then on.
    void noticeGesture();
    // Sizes the canvas to its place on the page and redraws the glyphs when their size changed.
    void refit();

    BackendSettings m_settings;
    WebLetterbox m_letterbox;
    WebGlyphAtlas m_atlas;
    WebCellRenderer m_renderer;
    CellGrid m_presented;
    std::deque<InputEvent> m_events;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE m_context;
    bool m_open;
    bool m_keyRepeat;
    bool m_fitWanted;
    bool m_focusLost;
    bool m_shownFirst;
    bool m_contextLost;
    bool m_fontRead;
    // The finger that steers, as the browser numbers touches; -1 while none is down.
    long m_touchId;
};

// The web back end, for the display to open; the caller owns it.
Backend* createWebBackend();

} // namespace mv

#endif
