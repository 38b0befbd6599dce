#include "backend/web/WebBackend.h"

#include "backend/CellGeometry.h"
#include "backend/EngineFont.h"
#include "backend/web/WebAudioDevices.h"
#include "backend/web/WebInputMapping.h"
#include "backend/web/WebPage.h"
#include "core/RegularFile.h"

#include <morvane/core/LogManager.h>

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace mv {

namespace {

constexpr const char* CANVAS = "#canvas";
// Larger files are not fonts a game would ship.
constexpr std::size_t FONT_FILE_LIMIT = 64u << 20;
// Enough for a burst of typing between two frames; past it the oldest events go, as a window's
// queue would overflow.
constexpr std::size_t MOST_EVENTS = 512;

bool isFunctionKey(Keyboard::Key key) { return key >= Keyboard::F1 && key <= Keyboard::F12; }

// The open back end, for the page's reading of the last frame.
const WebBackend* openBackend = nullptr;

} // namespace

// window.morvane.cellAt's source: the character in the low byte, the colour above it; a space in
// BLACK without an open back end.
extern "C" EMSCRIPTEN_KEEPALIVE int morvaneWebPresentedCell(int column, int row) {
    const CellGrid::Entry entry = openBackend ? openBackend->getPresentedGrid().at(column, row) : CellGrid::Entry{' ', 0};
    return static_cast<unsigned char>(entry.character) | entry.color * 256;
}

WebBackend::WebBackend()
    : m_settings(),
      m_letterbox(m_settings.widthPixels, m_settings.heightPixels, m_settings.columns, m_settings.rows),
      m_atlas(),
      m_renderer(),
      m_presented(m_settings.columns, m_settings.rows),
      m_events(),
      m_context(0),
      m_open(false),
      m_keyRepeat(false),
      m_fitWanted(true),
      m_focusLost(false),
      m_shownFirst(false),
      m_contextLost(false),
      m_fontRead(false),
      m_touchId(-1) {}

WebBackend::~WebBackend() {
    if (m_open)
        close();
}

int WebBackend::open(const BackendSettings& settings) {
    if (m_open)
        return 0;
    m_settings = settings;
    m_letterbox = WebLetterbox(settings.widthPixels, settings.heightPixels, settings.columns, settings.rows);
    m_presented = CellGrid(settings.columns, settings.rows);

    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.majorVersion = 1;
    // Software WebGL is still far faster than a frame needs.
    attributes.failIfMajorPerformanceCaveat = EM_FALSE;
    m_context = emscripten_webgl_create_context(CANVAS, &attributes);
    if (m_context <= 0 || emscripten_webgl_make_context_current(m_context) != EMSCRIPTEN_RESULT_SUCCESS) {
        LogManager::getInstance().logMessage("WebBackend::open(): WebGL is not available.");
        WebPage::showNotice("This browser cannot show the game: WebGL is not available.");
        if (m_context > 0)
            emscripten_webgl_destroy_context(m_context);
        m_context = 0;
        return -1;
    }
    if (m_renderer.create() != 0) {
        LogManager::getInstance().logMessage("WebBackend::open(): Failed to set up WebGL drawing.");
        WebPage::showNotice("This browser cannot show the game: its WebGL cannot draw it.");
        m_renderer.destroy();
        emscripten_webgl_destroy_context(m_context);
        m_context = 0;
        return -1;
    }

    // The font the game names, else the engine's own, as the desktop does: a font named and not
    // read still draws text, and says so through hasFont.
    const bool ownFont = !settings.fontFile || !*settings.fontFile;
    std::vector<char> font;
    m_fontRead = !ownFont && readRegularFile(settings.fontFile, FONT_FILE_LIMIT, font) == 0 &&
                 m_atlas.loadFont(reinterpret_cast<const unsigned char*>(font.data()), font.size()) == 0;
    if (!m_fontRead)
        m_atlas.loadFont(engineFont, engineFontSize);
    m_fontRead = m_fontRead || ownFont;

    m_open = true;
    m_shownFirst = false;
    m_contextLost = false;
    openBackend = this;
    m_fitWanted = true;
    listen(true);
    refit();
    return 0;
}

void WebBackend::close() {
    if (!m_open)
        return;
    listen(false);
    webAudioDevice().stop();
    openBackend = nullptr;
    emscripten_webgl_make_context_current(m_context);
    m_atlas.release();
    m_renderer.destroy();
    emscripten_webgl_destroy_context(m_context);
    m_context = 0;
    m_events.clear();
    m_open = false;
    WebPage::saveFiles();
    WebPage::showGameOver(getPartingLine().c_str());
}

void WebBackend::present(const CellFrame& frame) {
    if (!m_open)
        return;
    m_presented.resolve(frame);
    if (m_contextLost)
        return;
    if (m_fitWanted)
        refit();
    if (!m_atlas.isBuilt())
        return;
    m_renderer.draw(frame, m_atlas, m_letterbox, CellGeometry(m_settings));
    if (!m_shownFirst) {
        m_shownFirst = true;
        WebPage::hideNotice();
        WebPage::noteFirstFrame();
    }
}

bool WebBackend::pollEvent(InputEvent& event) {
    if (m_events.empty())
        return false;
    event = m_events.front();
    m_events.pop_front();
    WebPage::noteEvent(event.kind, event.key, event.button, event.position.getX(), event.position.getY(),
                       event.wheelDelta);
    return true;
}

void WebBackend::refit() {
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size(CANVAS, &cssWidth, &cssHeight);
    m_letterbox.fit(cssWidth, cssHeight, emscripten_get_device_pixel_ratio());
    // Sizing a canvas clears it, even to the size it has.
    int canvasWidth = 0;
    int canvasHeight = 0;
    emscripten_get_canvas_element_size(CANVAS, &canvasWidth, &canvasHeight);
    if (canvasWidth != m_letterbox.getCanvasWidth() || canvasHeight != m_letterbox.getCanvasHeight())
        emscripten_set_canvas_element_size(CANVAS, m_letterbox.getCanvasWidth(), m_letterbox.getCanvasHeight());
    const WebLetterbox::Box box = m_letterbox.getPictureBox();
    const double ratio = m_letterbox.getDevicePixelRatio();
    WebPage::publishPicture(box.left / ratio, box.top / ratio, box.width / ratio, box.height / ratio);

    // The font waits for the page to read it; until then the fit is tried again every frame.
    m_fitWanted = !m_atlas.isFontReady();
    if (m_fitWanted)
        return;
    // The character size in picture pixels, scaled to the screen.
    const float characterSize = static_cast<float>(CellGeometry(m_settings).getCharacterSize());
    const float characterPixels = characterSize * std::min(m_letterbox.getScaleX(), m_letterbox.getScaleY());
    if (m_atlas.isBuilt() && std::fabs(m_atlas.getCharacterPixels() - characterPixels) < 0.01f)
        return;
    if (m_atlas.build(characterPixels) != 0)
        LogManager::getInstance().logMessage("WebBackend::refit(): Failed to draw the font's glyphs.");
}

void WebBackend::listen(bool on) {
    void* self = on ? this : nullptr;
    const auto key = on ? &WebBackend::onKey : nullptr;
    const auto mouse = on ? &WebBackend::onMouse : nullptr;
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, key);
    emscripten_set_mousedown_callback(CANVAS, self, EM_TRUE, mouse);
    emscripten_set_mousemove_callback(CANVAS, self, EM_TRUE, mouse);
    // A button let go off the canvas is still let go.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, mouse);
    emscripten_set_wheel_callback(CANVAS, self, EM_TRUE, on ? &WebBackend::onWheel : nullptr);
    const auto touch = on ? &WebBackend::onTouch : nullptr;
    emscripten_set_touchstart_callback(CANVAS, self, EM_TRUE, touch);
    emscripten_set_touchmove_callback(CANVAS, self, EM_TRUE, touch);
    emscripten_set_touchend_callback(CANVAS, self, EM_TRUE, touch);
    emscripten_set_touchcancel_callback(CANVAS, self, EM_TRUE, touch);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, on ? &WebBackend::onFocus : nullptr);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, on ? &WebBackend::onFocus : nullptr);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, on ? &WebBackend::onResize : nullptr);
    emscripten_set_webglcontextlost_callback(CANVAS, self, EM_TRUE, on ? &WebBackend::onContextLost : nullptr);
    emscripten_set_webglcontextrestored_callback(CANVAS, self, EM_TRUE,
                                                 on ? &WebBackend::onContextRestored : nullptr);
}

void WebBackend::push(const InputEvent& event) {
    // A mouse reports its moves far more often than frames come; the engine needs the latest.
    if (event.kind == InputEvent::POINTER_MOVED && !m_events.empty() && m_events.back().kind == InputEvent::POINTER_MOVED) {
        m_events.back() = event;
        return;
    }
    if (m_events.size() >= MOST_EVENTS)
        m_events.pop_front();
    m_events.push_back(event);
}


void WebBackend::noticeGesture() {
    WebAudioDevice& audio = webAudioDevice();
    if (audio.isStarted())
        return;
    audio.start();
    WebPage::noteAudio();
}

EM_BOOL WebBackend::onKey(int type, const EmscriptenKeyboardEvent* event, void* backend) {
    WebBackend& self = *static_cast<WebBackend*>(backend);
    const Keyboard::Key key = translateWebKey(event->key, event->code);
    const bool pressed = type == EMSCRIPTEN_EVENT_KEYDOWN;
    if (pressed)
        self.noticeGesture();
    if (!(pressed && event->repeat && !self.m_keyRepeat)) {
        InputEvent input;
        input.kind = pressed ? InputEvent::KEY_PRESS : InputEvent::KEY_RELEASE;
        input.key = key;
        self.push(input);
    }
    // The page keeps its own shortcuts (reload, zoom, full screen, developer tools): only the
    // game's keys pressed alone are kept from it, so that Space, Tab and the arrows do not move it.
    const bool shortcut = event->ctrlKey || event->altKey || event->metaKey || isFunctionKey(key);
    return key != Keyboard::UNDEFINED_KEY && !shortcut;
}

EM_BOOL WebBackend::onMouse(int type, const EmscriptenMouseEvent* event, void* backend) {
    WebBackend& self = *static_cast<WebBackend*>(backend);
    InputEvent input;
    // Only the canvas's own events come with positions in it; a release anywhere on the page is
    // placed from the canvas's corner, which the page's layout keeps at its own top left.
    input.position = self.m_letterbox.toCells(static_cast<double>(event->targetX), static_cast<double>(event->targetY));
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        self.noticeGesture();
        input.kind = InputEvent::BUTTON_DOWN;
        input.button = translateWebButton(event->button);
        break;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        input.kind = InputEvent::BUTTON_UP;
        input.button = translateWebButton(event->button);
        input.position = self.m_letterbox.toCells(static_cast<double>(event->clientX), static_cast<double>(event->clientY));
        break;
    default:
        input.kind = InputEvent::POINTER_MOVED;
        break;
    }
    self.push(input);
    return type != EMSCRIPTEN_EVENT_MOUSEMOVE;
}

EM_BOOL WebBackend::onWheel(int, const EmscriptenWheelEvent* event, void* backend) {
    WebBackend& self = *static_cast<WebBackend*>(backend);
    // Ctrl with the wheel zooms the page; the canvas follows through the resize.
    if (event->mouse.ctrlKey)
        return EM_FALSE;
    InputEvent input;
    input.kind = InputEvent::WHEEL_TURNED;
    input.position = self.m_letterbox.toCells(static_cast<double>(event->mouse.targetX),
                                              static_cast<double>(event->mouse.targetY));
    input.wheelDelta = translateWebWheel(event->deltaY, static_cast<int>(event->deltaMode));
    self.push(input);
    return EM_TRUE;
}

// One finger steers: it presses the left button where it lands, moves the pointer as it slides,
// and lets the button go when it lifts. Other fingers are ignored until it lifts. Taking the
// events keeps the browser from scrolling or zooming the page, and from making mouse events of
// them as well.
EM_BOOL WebBackend::onTouch(int type, const EmscriptenTouchEvent* event, void* backend) {
    WebBackend& self = *static_cast<WebBackend*>(backend);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& finger = event->touches[i];
        if (!finger.isChanged)
            continue;
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && self.m_touchId < 0)
            self.m_touchId = finger.identifier;
        if (finger.identifier != self.m_touchId)
            continue;
        InputEvent input;
        input.position = self.m_letterbox.toCells(static_cast<double>(finger.targetX), static_cast<double>(finger.targetY));
        input.kind = InputEvent::POINTER_MOVED;
        self.push(input);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            input.kind = InputEvent::BUTTON_DOWN;
            input.button = LEFT;
            self.push(input);
        } else if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
            // Browsers allow sound from a finger's lifting, not from its landing.
            if (type == EMSCRIPTEN_EVENT_TOUCHEND)
                self.noticeGesture();
            input.kind = InputEvent::BUTTON_UP;
            input.button = LEFT;
            self.push(input);
            self.m_touchId = -1;
        }
    }
    return EM_TRUE;
}

EM_BOOL WebBackend::onFocus(int type, const EmscriptenFocusEvent*, void* backend) {
    WebBackend& self = *static_cast<WebBackend*>(backend);
    const bool lost = type == EMSCRIPTEN_EVENT_BLUR;
    if (lost == self.m_focusLost)
        return EM_FALSE;
    self.m_focusLost = lost;
    InputEvent input;
    input.kind = lost ? InputEvent::FOCUS_LOST : InputEvent::FOCUS_GAINED;
    self.push(input);
    return EM_FALSE;
}

EM_BOOL WebBackend::onResize(int, const EmscriptenUiEvent*, void* backend) {
    static_cast<WebBackend*>(backend)->m_fitWanted = true;
    return EM_FALSE;
}

// The browser takes the GPU away when its driver resets or too many pages draw; the game goes on
// and is drawn again once the context is given back. Taking the event asks for it back.
EM_BOOL WebBackend::onContextLost(int, const void*, void* backend) {
    static_cast<WebBackend*>(backend)->m_contextLost = true;
    return EM_TRUE;
}

// Everything made in the lost context is gone: the shaders, the buffers and the glyphs are made
// again in the restored one.
EM_BOOL WebBackend::onContextRestored(int, const void*, void* backend) {
    WebBackend& self = *static_cast<WebBackend*>(backend);
    emscripten_webgl_make_context_current(self.m_context);
    self.m_renderer.abandon();
    self.m_atlas.abandon();
    if (self.m_renderer.create() != 0) {
        LogManager::getInstance().logMessage("WebBackend::onContextRestored(): Failed to set up WebGL drawing again.");
        return EM_TRUE;
    }
    self.m_contextLost = false;
    self.m_fitWanted = true;
    return EM_TRUE;
}

Backend* createWebBackend() { return new WebBackend(); }

} // namespace mv
