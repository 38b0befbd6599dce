#include "backend/web/WebLetterbox.h"

#include <algorithm>
#include <cmath>

namespace mv {

namespace {

// Past what WebGL implementations allow for a drawing buffer; a larger layout is drawn at this
// size and stretched by the page.
constexpr double LARGEST_CANVAS = 8192;

int toCanvasPixels(double cssLength, double ratio) {
    const double pixels = std::round(cssLength * ratio);
    if (!(pixels >= 1))
        return 1;
    return static_cast<int>(std::min(pixels, LARGEST_CANVAS));
}

// A device coordinate on the canvas kept within the picture, so that one on a bar is at the
// picture's nearest pixel; one off the canvas is left as it is.
double ontoPicture(double at, int start, int length, int canvasLength) {
    if (!(at >= 0 && at < canvasLength))
        return at;
    return std::clamp(at, static_cast<double>(start), static_cast<double>(start + length - 1));
}

} // namespace

WebLetterbox::WebLetterbox(int pictureWidth, int pictureHeight, int columns, int rows)
    : m_pictureWidth(std::max(pictureWidth, 1)),
      m_pictureHeight(std::max(pictureHeight, 1)),
      m_columns(std::max(columns, 1)),
      m_rows(std::max(rows, 1)),
      m_ratio(1),
      m_canvasWidth(m_pictureWidth),
      m_canvasHeight(m_pictureHeight),
      m_box{0, 0, m_pictureWidth, m_pictureHeight} {}

void WebLetterbox::fit(double cssWidth, double cssHeight, double devicePixelRatio) {
    m_ratio = devicePixelRatio > 0 && std::isfinite(devicePixelRatio) ? devicePixelRatio : 1.0;
    m_canvasWidth = toCanvasPixels(cssWidth, m_ratio);
    m_canvasHeight = toCanvasPixels(cssHeight, m_ratio);

    // The side that limits the picture is filled to its last pixel; the other follows the
    // picture's aspect, rounded, and is centred.
    const double aspect = static_cast<double>(m_pictureWidth) / m_pictureHeight;
    int width = m_canvasWidth;
    int height = m_canvasHeight;
    if (m_canvasWidth > m_canvasHeight * aspect)
        width = std::max(1, static_cast<int>(std::lround(m_canvasHeight * aspect)));
    else
        height = std::max(1, static_cast<int>(std::lround(m_canvasWidth / aspect)));
    m_box = Box{(m_canvasWidth - width) / 2, (m_canvasHeight - height) / 2, width, height};
}

float WebLetterbox::getScaleX() const { return static_cast<float>(m_box.width) / static_cast<float>(m_pictureWidth); }

float WebLetterbox::getScaleY() const { return static_cast<float>(m_box.height) / static_cast<float>(m_pictureHeight); }

Vec2 WebLetterbox::toCells(double cssX, double cssY) const {
    const double x = ontoPicture(cssX * m_ratio, m_box.left, m_box.width, m_canvasWidth);
    const double y = ontoPicture(cssY * m_ratio, m_box.top, m_box.height, m_canvasHeight);
    return Vec2(static_cast<float>((x - m_box.left) * m_columns / m_box.width),
                static_cast<float>((y - m_box.top) * m_rows / m_box.height));
}

} // namespace mv
