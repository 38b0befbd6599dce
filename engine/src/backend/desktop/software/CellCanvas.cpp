/*
 * Fills black cell backgrounds and blends glyph coverage into 32-bit pixels, a band of rows at a
 * time. setSize() or setPicture() chooses the target, beginBand() sets and clears the current
 * band, and fillBackground() and blendGlyph() then clip to it. rowOf() hides whether the band sits
 * in the canvas's own buffer or at its place in a larger picture. Canvases that share a picture
 * write to separate rows as long as their bands do not overlap.
 */
#include "backend/desktop/software/CellCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace mv {

namespace {

// The fixed point's units: 256 steps to a pixel, whose centre lies 128 steps in.
constexpr std::int64_t ONE = 256;
constexpr std::int64_t HALF = 128;
// Far enough beyond any screen that nothing there can be seen, near enough to stay exact.
constexpr float FARTHEST = 1.0e7f;
constexpr std::uint32_t OPAQUE_BLACK = 0xFF000000u;

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixels are laid out as little-endian words");

// Division truncates towards zero, one too high for a negative value that does not divide evenly:
// -300 / 256 gives -1, and as -256 > -300 the result becomes -2. The divisor must be positive.
std::int64_t floorDivide(std::int64_t value, std::int64_t by) {
    const std::int64_t quotient = value / by;
    return quotient * by > value ? quotient - 1 : quotient;
}

std::int64_t ceilDivide(std::int64_t value, std::int64_t by) { return -floorDivide(-value, by); }

// x * y / 255, rounded to nearest, for bytes.
std::uint32_t scale(std::uint32_t x, std::uint32_t y) {
    // Rounds without dividing: for 255 and 128, product is 32768, and (32768 + 128) >> 8 gives
    // 128.
    const std::uint32_t product = x * y + 128;
    return (product + (product >> 8)) >> 8;
}

std::uint32_t channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xFFu; }

// A glyph pixel in the colour over what is there: what the GPU's alpha blending gives.
std::uint32_t blend(std::uint32_t below, std::uint32_t ink, sf::Color color, const CellCanvas::Layout& layout) {
    const std::uint32_t alpha = scale(ink, color.a);
    // What lies below is premultiplied, so it is just dimmed by the rest, while the colour still
    // has to take its alpha. Ink 128 in opaque white over opaque black gives alpha 128, rest 127,
    // channels of 128 and an opacity of 128 + 127 = 255.
    const std::uint32_t rest = 255 - alpha;
    const std::uint32_t red = scale(color.r, alpha) + scale(channel(below, layout.red), rest);
    const std::uint32_t green = scale(color.g, alpha) + scale(channel(below, layout.green), rest);
    const std::uint32_t blue = scale(color.b, alpha) + scale(channel(below, layout.blue), rest);
    const std::uint32_t opacity = alpha + scale(channel(below, 24), rest);
    return std::min(red, 255u) << layout.red | std::min(green, 255u) << layout.green |
           std::min(blue, 255u) << layout.blue | std::min(opacity, 255u) << 24;
}

} // namespace

CellCanvas::CellCanvas()
    : m_width(0),
      m_height(0),
      m_bandTop(0),
      m_bandRows(0),
      m_layout(RGBA),
      m_picture(nullptr),
      m_rowPixels(0),
      m_ownBuffer(true),
      m_pixels(),
      m_blackRow() {}

void CellCanvas::setSize(unsigned int width, unsigned int height) {
    m_width = width;
    m_height = height;
    m_bandTop = 0;
    m_bandRows = 0;
    m_layout = RGBA;
    m_pixels.assign(static_cast<std::size_t>(width) * BAND_ROWS, OPAQUE_BLACK);
    m_picture = m_pixels.data();
    m_rowPixels = width;
    m_ownBuffer = true;
    m_blackRow.assign(width, OPAQUE_BLACK);
}

void CellCanvas::setPicture(std::uint32_t* pixels, unsigned int width, unsigned int height, std::size_t rowPixels,
                            Layout layout) {
    m_width = width;
    m_height = height;
    m_bandTop = 0;
    m_bandRows = 0;
    m_layout = layout;
    // clear() alone would keep the memory, which a canvas drawing on another picture has no use
    // for.
    m_pixels.clear();
    m_pixels.shrink_to_fit();
    m_picture = pixels;
    m_rowPixels = rowPixels;
    m_ownBuffer = false;
    m_blackRow.assign(width, OPAQUE_BLACK);
}

std::uint32_t* CellCanvas::rowOf(int y) const {
    // With m_bandTop at 64, row 70 is row 6 of the canvas's own buffer but row 70 of a whole
    // picture.
    return m_picture + static_cast<std::size_t>(m_ownBuffer ? y - m_bandTop : y) * m_rowPixels;
}

unsigned int CellCanvas::getWidth() const { return m_width; }
unsigned int CellCanvas::getHeight() const { return m_height; }
int CellCanvas::getBandTop() const { return m_bandTop; }
int CellCanvas::getBandRows() const { return m_bandRows; }

bool CellCanvas::snap(float value, std::int64_t& snapped) {
    // Written as a negation so that a NaN, which fails both comparisons, is refused too; llrint
    // then gets a value well within 64 bits.
    if (!(value > -FARTHEST && value < FARTHEST))
        return false;
    snapped = std::llrint(static_cast<double>(value) * ONE);
    return true;
}

void CellCanvas::beginBand(int top, bool opaque) {
    m_bandTop = std::max(top, 0);
    // The last band may be short: at height 100, the band from row 96 has 4 rows. A band starting
    // below the picture has none.
    m_bandRows = std::max(0, std::min(BAND_ROWS, static_cast<int>(m_height) - m_bandTop));
    // Whole rows copied or cleared by the C library go several pixels a store.
    for (int row = m_bandTop; row < m_bandTop + m_bandRows; ++row) {
        if (opaque)
            std::memcpy(rowOf(row), m_blackRow.data(), m_width * sizeof(std::uint32_t));
        else
            std::memset(rowOf(row), 0, m_width * sizeof(std::uint32_t));
    }
}

void CellCanvas::rowsCovered(const PixelRect& area, int& top, int& bottom) const {
    top = bottom = 0;
    std::int64_t snappedTop = 0;
    std::int64_t snappedBottom = 0;
    if (!snap(area.top, snappedTop) || !snap(area.top + area.height, snappedBottom))
        return;
    // Row y is taken when its centre, 256 * y + 128, lies after the top edge and not after the
    // bottom one. An area from 2.5 to 5.5 snaps to 640 and 1408, so first is 512 / 256 + 1 = 3 and
    // end is 1280 / 256 + 1 = 6: rows 3 to 5.
    const std::int64_t first = std::max<std::int64_t>(floorDivide(snappedTop - HALF, ONE) + 1, 0);
    const std::int64_t end = std::min<std::int64_t>(floorDivide(snappedBottom - HALF, ONE) + 1, m_height);
    if (first < end) {
        top = static_cast<int>(first);
        bottom = static_cast<int>(end);
    }
}

void CellCanvas::fillBackground(const PixelRect& area) {
    std::int64_t left = 0;
    std::int64_t right = 0;
    if (!snap(area.left, left) || !snap(area.left + area.width, right))
        return;
    // Across, a centre on the left edge counts and one on the right edge does not, hence the
    // rounding up: from 2.5 to 5.5, columns 2 to 4 are taken.
    const std::int64_t first = std::max<std::int64_t>(ceilDivide(left - HALF, ONE), 0);
    const std::int64_t end = std::min<std::int64_t>(ceilDivide(right - HALF, ONE), m_width);
    int top = 0;
    int bottom = 0;
    rowsCovered(area, top, bottom);
    top = std::max(top, m_bandTop);
    bottom = std::min(bottom, m_bandTop + m_bandRows);
    if (first >= end)
        return;
    const std::size_t bytes = static_cast<std::size_t>(end - first) * sizeof(std::uint32_t);
    for (int row = top; row < bottom; ++row)
        std::memcpy(rowOf(row) + first, m_blackRow.data(), bytes);
}

void CellCanvas::blendGlyph(const std::uint8_t* coverage, int stride, int width, int height, int x, int y,
                            sf::Color color) {
    // The bounds are in the glyph's own columns and rows: at x = -3 the first three columns are
    // skipped, and at x = 95 in a picture 100 wide the glyph ends after 5.
    const int firstColumn = std::max(0, -x);
    const int endColumn = std::min(width, static_cast<int>(m_width) - x);
    const int firstRow = std::max(0, m_bandTop - y);
    const int endRow = std::min(height, m_bandTop + m_bandRows - y);
    if (firstColumn >= endColumn || firstRow >= endRow)
        return;
    // The palette's colours are all full or empty in each channel: over black, their glyph
    // pixels are the coverage itself in the full channels.
    const bool pure = color.a == 255 && (color.r == 0 || color.r == 255) && (color.g == 0 || color.g == 255) &&
                      (color.b == 0 || color.b == 255);
    // Has a 1 at the start of each full channel, so that ink * lanes copies the ink into those
    // channels: red and green at bits 0 and 8 make 0x101, and ink 0x80 becomes 0x8080.
    const std::uint32_t lanes = (color.r ? 1u << m_layout.red : 0u) | (color.g ? 1u << m_layout.green : 0u) |
                                (color.b ? 1u << m_layout.blue : 0u);
    const int columns = endColumn - firstColumn;
    for (int row = firstRow; row < endRow; ++row) {
        const std::uint8_t* source = coverage + static_cast<std::ptrdiff_t>(row) * stride + firstColumn;
        std::uint32_t* line = rowOf(y + row) + (x + firstColumn);
        int column = 0;
        if (pure) {
            // Two pixels a step while both lie on black: each pixel's channels stay below 2^24,
            // so one multiplication spreads both pixels' coverage into their lanes.
            constexpr std::uint64_t BLACK_PAIR = static_cast<std::uint64_t>(OPAQUE_BLACK) << 32 | OPAQUE_BLACK;
            for (; column + 2 <= columns; column += 2) {
                std::uint64_t below = 0;
                // Copied rather than read through a cast pointer, since a pair may start at an
                // address that is not a multiple of 8.
                std::memcpy(&below, line + column, sizeof below);
                if (below != BLACK_PAIR)
                    break;
                // The left pixel goes in the low half, which a little-endian store puts at the
                // lower address.
                const std::uint64_t inks = source[column] | static_cast<std::uint64_t>(source[column + 1]) << 32;
                const std::uint64_t pair = inks * lanes | BLACK_PAIR;
                std::memcpy(line + column, &pair, sizeof pair);
            }
        }
        // Takes an odd last pixel, the rest of a row after a pair not wholly black, and every
        // pixel of a colour that is not pure.
        for (; column < columns; ++column) {
            const std::uint32_t ink = source[column];
            const std::uint32_t below = line[column];
            // The shortcuts give what blend() would. Over a transparent pixel the ink becomes the
            // alpha as well, which keeps the result premultiplied; zero ink leaves whatever is
            // there.
            if (pure && below == OPAQUE_BLACK)
                line[column] = ink * lanes | OPAQUE_BLACK;
            else if (ink)
                line[column] = pure && below == 0 ? ink * lanes | ink << 24 : blend(below, ink, color, m_layout);
        }
    }
}

std::uint32_t CellCanvas::getPixel(unsigned int x, unsigned int y) const { return rowOf(static_cast<int>(y))[x]; }

const std::uint8_t* CellCanvas::getBandPixels() const {
    return reinterpret_cast<const std::uint8_t*>(rowOf(m_bandTop));
}

} // namespace mv
