/*
 * Paints a frame's cells into one texture and draws that as a single quad. draw runs the steps in
 * a fixed order: placeGlyphs finds each cell's atlas entry and pixel, sortIntoBands works out the
 * rows it reaches and lists the cells of each band, and composeBand paints a band that is uploaded
 * before the next one overwrites it in m_canvas. m_placements runs parallel to the cells and
 * carries results between the steps, so all of them must see the same list.
 */
#include "backend/desktop/CellComposer.h"

#include "backend/desktop/SfmlCompat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace mv {

namespace {

// The picture holds premultiplied colours, and where it is transparent the target shows through.
const sf::BlendMode PREMULTIPLIED(sf::BlendMode::Factor::One, sf::BlendMode::Factor::OneMinusSrcAlpha);

} // namespace

CellComposer::CellComposer()
    : m_glyphs(nullptr),
      m_canvas(),
      m_atlas(),
      m_placements(),
      m_bandStarts(),
      m_bandCells(),
      m_bandFill(),
      m_picture() {}

// The table is borrowed and read again at each draw, so it must live until another table or null
// replaces it.
void CellComposer::setGlyphs(const GlyphTable* glyphs) {
    m_glyphs = glyphs;
    if (m_glyphs)
        m_atlas.setSlotSize(m_glyphs->getLargestQuad());
}

void CellComposer::setScreenSize(unsigned int width, unsigned int height) {
    if (width == m_canvas.getWidth() && height == m_canvas.getHeight())
        return;
    m_canvas.setSize(width, height);
    // The texture still has the old size; the next draw makes a new one.
    m_picture.reset();
}

// False means only that the atlas gave no entry. A cell with no glyph, or with its glyph off the
// screen, succeeds with entry -1, so that its background is still painted.
bool CellComposer::place(const BatchedCell& cell, Placement& placement) {
    placement.entry = -1;
    const float left = cell.glyphArea.left;
    const float top = cell.glyphArea.top;
    // The snapped value itself is not used. The calls weed out coordinates that are not numbers or
    // lie far away, which could not be cast to int below.
    std::int64_t snapped = 0;
    if (!cell.hasGlyph || !CellCanvas::snap(left, snapped) || !CellCanvas::snap(top, snapped))
        return true;
    // The pixel the quad starts in, and how far into it (exact: a float minus its floor).
    const float pixelX = std::floor(left);
    // A top of 10.25 gives pixel 10 and offset 0.25, and -0.25 gives pixel -1 and offset 0.75, so
    // the offset is never negative.
    const float pixelY = std::floor(top);
    const float width = static_cast<float>(m_canvas.getWidth());
    const float height = static_cast<float>(m_canvas.getHeight());
    if (pixelX + cell.glyphArea.width + 1 < 0 || pixelX > width || pixelY + cell.glyphArea.height + 1 < 0 ||
        pixelY > height)
        return true;
    placement.x = static_cast<int>(pixelX);
    placement.y = static_cast<int>(pixelY);
    placement.entry = m_atlas.find(cell.character, left - pixelX, top - pixelY, cell.glyphArea, cell.glyphTexture);
    return placement.entry >= 0;
}

bool CellComposer::placeGlyphs(const std::vector<BatchedCell>& cells) {
    m_placements.resize(cells.size());
    // A full atlas is emptied once for this frame's glyphs alone.
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool placed = true;
        // The second attempt starts again from the first cell, because emptying the atlas voids
        // the entries found before.
        for (std::size_t i = 0; i < cells.size() && placed; ++i)
            placed = place(cells[i], m_placements[i]);
        if (placed)
            return true;
        // Emptied, and left empty if even that was not enough, so as to keep nothing half made.
        m_atlas.clear();
    }
    return false;
}

// A counting sort: one pass finds each cell's rows and counts the cells per band, the next writes
// their indices. top and bottom return the rows reached by any cell, bottom exclusive.
bool CellComposer::sortIntoBands(const std::vector<BatchedCell>& cells, int& top, int& bottom) {
    const int height = static_cast<int>(m_canvas.getHeight());
    // Rounded up, so that a last partial band counts: 1080 rows make 34 bands.
    const int bands = (height + CellCanvas::BAND_ROWS - 1) / CellCanvas::BAND_ROWS;
    top = height;
    bottom = 0;
    // Counts go one place past their band, leaving 0 at the front for the running sum below.
    m_bandStarts.assign(static_cast<std::size_t>(bands) + 1, 0);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        Placement& placement = m_placements[i];
        m_canvas.rowsCovered(cells[i].background, placement.top, placement.bottom);
        if (placement.entry >= 0) {
            const GlyphAtlas::Entry& entry = m_atlas.getEntry(placement.entry);
            const int inkTop = std::max(0, placement.y + entry.inkTop);
            const int inkBottom = std::min(height, placement.y + entry.inkTop + entry.inkHeight);
            if (inkTop < inkBottom) {
                // A background that covers no rows has no top to compare, so the ink's top is
                // taken alone.
                placement.top = placement.top < placement.bottom ? std::min(placement.top, inkTop) : inkTop;
                placement.bottom = std::max(placement.bottom, inkBottom);
            }
        }
        if (placement.top >= placement.bottom)
            continue;
        top = std::min(top, placement.top);
        bottom = std::max(bottom, placement.bottom);
        // bottom is exclusive, hence the - 1: rows 30 up to 34 belong to bands 0 and 1, but rows 0
        // up to 32 to band 0 alone.
        for (int band = placement.top / CellCanvas::BAND_ROWS; band <= (placement.bottom - 1) / CellCanvas::BAND_ROWS;
             ++band)
            ++m_bandStarts[static_cast<std::size_t>(band) + 1];
    }
    if (top >= bottom)
        return false;
    // Counts of 2, 0 and 3 become starts 0, 2, 2, 5: band 1 is empty and the last start is the
    // total.
    for (int band = 0; band < bands; ++band)
        m_bandStarts[static_cast<std::size_t>(band) + 1] += m_bandStarts[static_cast<std::size_t>(band)];
    m_bandCells.resize(static_cast<std::size_t>(m_bandStarts.back()));
    // Filled in call order, each band's list keeps it.
    m_bandFill.assign(m_bandStarts.begin(), m_bandStarts.end() - 1);
    // Must visit the same bands as the counting pass, or a list would outgrow its room. m_bandFill
    // holds each band's next free slot, leaving m_bandStarts intact for composeBand.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Placement& placement = m_placements[i];
        if (placement.top >= placement.bottom)
            continue;
        for (int band = placement.top / CellCanvas::BAND_ROWS; band <= (placement.bottom - 1) / CellCanvas::BAND_ROWS;
             ++band)
            m_bandCells[static_cast<std::size_t>(m_bandFill[static_cast<std::size_t>(band)]++)] = static_cast<int>(i);
    }
    return true;
}

void CellComposer::composeBand(const std::vector<BatchedCell>& cells, int band, bool targetClear) {
    m_canvas.beginBand(band * CellCanvas::BAND_ROWS, targetClear);
    const std::uint8_t* ink = m_atlas.getInk();
    const int end = m_bandStarts[static_cast<std::size_t>(band) + 1];
    for (int at = m_bandStarts[static_cast<std::size_t>(band)]; at < end; ++at) {
        const std::size_t i = static_cast<std::size_t>(m_bandCells[static_cast<std::size_t>(at)]);
        // Each cell's background and glyph are painted together, in call order, so that a later
        // cell covers an earlier one. A cell that spans two bands is painted in both, and the
        // canvas keeps only the band's rows.
        m_canvas.fillBackground(cells[i].background);
        const Placement& placement = m_placements[i];
        if (placement.entry < 0)
            continue;
        const GlyphAtlas::Entry& entry = m_atlas.getEntry(placement.entry);
        // Ink rows are packed without gaps, so the width serves as the stride too.
        m_canvas.blendGlyph(ink + entry.inkOffset, entry.inkWidth, entry.inkWidth, entry.inkHeight,
                            placement.x + entry.inkLeft, placement.y + entry.inkTop, cells[i].color);
    }
}

int CellComposer::draw(const std::vector<BatchedCell>& cells, bool targetClear, sf::RenderTarget& target) {
    const sf::Texture* page = m_glyphs ? m_glyphs->getPage() : nullptr;
    if (!page || m_canvas.getWidth() == 0 || m_canvas.getHeight() == 0)
        return -1;
    if (!m_picture) {
        m_picture.reset(new sf::Texture());
        if (!sfml::resize(*m_picture, sf::Vector2u(m_canvas.getWidth(), m_canvas.getHeight()))) {
            // Dropped on failure, so that the next draw tries afresh instead of using a texture
            // without a size.
            m_picture.reset();
            return -1;
        }
    }
    // Both steps come before anything reaches the target, which is what lets -1 promise that
    // nothing was drawn.
    if (!placeGlyphs(cells) || m_atlas.drawQueued(*page) != 0)
        return -1;
    // Only the rows some cell reaches are composed, uploaded and drawn.
    int top = 0;
    int bottom = 0;
    if (!sortIntoBands(cells, top, bottom))
        return 0;
    const unsigned int width = m_canvas.getWidth();
    for (int band = top / CellCanvas::BAND_ROWS; band <= (bottom - 1) / CellCanvas::BAND_ROWS; ++band) {
        composeBand(cells, band, targetClear);
        // Rows of the band outside [top, bottom) are left as they were: the quad leaves them out.
        const int first = std::max(top, m_canvas.getBandTop());
        const int end = std::min(bottom, m_canvas.getBandTop() + m_canvas.getBandRows());
        // Skips the band's rows above first, at 4 bytes a pixel: with top at 40, band 1 starts at
        // row 32 and 8 rows are passed over.
        const std::uint8_t* pixels = m_canvas.getBandPixels() +
                                     4 * static_cast<std::size_t>(first - m_canvas.getBandTop()) * width;
        sfml::update(*m_picture, pixels, sf::Vector2u(width, static_cast<unsigned int>(end - first)),
                     sf::Vector2u(0, static_cast<unsigned int>(first)));
    }

    // Shown pixel for pixel, the picture needs no smoothing; scaled to a smaller window, it does.
    const sf::Vector2i viewport = sfml::rectSize(target.getViewport(target.getView()));
    m_picture->setSmooth(viewport.x != static_cast<int>(width) || viewport.y != static_cast<int>(m_canvas.getHeight()));
    // The picture has the size of the logical screen, so each corner serves as both position and
    // texture coordinate.
    const float left = 0;
    const float right = static_cast<float>(width);
    const float upper = static_cast<float>(top);
    const float lower = static_cast<float>(bottom);
    const sf::Vertex quad[4] = {
        sf::Vertex{sf::Vector2f(left, upper), sf::Color::White, sf::Vector2f(left, upper)},
        sf::Vertex{sf::Vector2f(right, upper), sf::Color::White, sf::Vector2f(right, upper)},
        sf::Vertex{sf::Vector2f(left, lower), sf::Color::White, sf::Vector2f(left, lower)},
        sf::Vertex{sf::Vector2f(right, lower), sf::Color::White, sf::Vector2f(right, lower)},
    };
    sf::RenderStates states;
    states.texture = m_picture.get();
    // Has to agree with the flag given to composeBand: opaque bands replace the target,
    // transparent ones are blended over it.
    states.blendMode = targetClear ? sf::BlendNone : PREMULTIPLIED;
    target.draw(quad, 4, sf::PrimitiveType::TriangleStrip, states);
    return 1;
}

} // namespace mv
