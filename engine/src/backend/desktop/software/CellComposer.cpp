/*
 * Turns a frame's cells into bands of pixels in two phases. prepare() finds each cell's glyph in
 * the atlas, has the new ones drawn and read back, and then sorts the cells' indices by the bands
 * they touch. composeBand() just reads those lists, the placements and the atlas's ink and writes
 * to the canvas it is given, which is what lets several threads compose at once. The lists index
 * into the cell vector, so it must stay unchanged between the two, and no prepare() may run while
 * bands are being composed.
 */
#include "backend/desktop/software/CellComposer.h"

#include "backend/desktop/SfmlCompat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace mv {

CellComposer::CellComposer()
    : m_glyphs(nullptr),
      m_width(0),
      m_height(0),
      m_rows(),
      m_atlas(),
      m_placements(),
      m_bandStarts(),
      m_bandCells(),
      m_bandFill(),
      m_top(0),
      m_bottom(0) {}

void CellComposer::setGlyphs(const GlyphTable* glyphs) {
    m_glyphs = glyphs;
    // This also empties the atlas, so glyphs drawn from an earlier table are not found again.
    if (m_glyphs)
        m_atlas.setSlotSize(m_glyphs->getLargestQuad());
}

void CellComposer::setScreenSize(unsigned int width, unsigned int height) {
    m_width = width;
    m_height = height;
    // Only asked which rows a background covers, so it draws on no pixels.
    m_rows.setPicture(nullptr, width, height, width, CellCanvas::RGBA);
    // Rounded up for a short last band: 100 rows make (100 + 31) / 32 = 4 bands. The one extra
    // start marks the end of the last band's list.
    const int bands = (static_cast<int>(height) + CellCanvas::BAND_ROWS - 1) / CellCanvas::BAND_ROWS;
    m_bandStarts.assign(static_cast<std::size_t>(bands) + 1, 0);
    m_top = m_bottom = 0;
}

unsigned int CellComposer::getWidth() const { return m_width; }
unsigned int CellComposer::getHeight() const { return m_height; }
int CellComposer::getBandCount() const { return static_cast<int>(m_bandStarts.size()) - 1; }
int CellComposer::getTop() const { return m_top; }
int CellComposer::getBottom() const { return m_bottom; }

bool CellComposer::isBandEmpty(int band) const {
    return m_bandStarts[static_cast<std::size_t>(band)] == m_bandStarts[static_cast<std::size_t>(band) + 1];
}

// Returns false just when the atlas refuses the glyph. A cell with nothing to draw returns true
// with entry -1, so it does not set off a clearing of the atlas.
bool CellComposer::place(const BatchedCell& cell, Placement& placement) {
    placement.entry = -1;
    const float left = cell.glyphArea.left;
    const float top = cell.glyphArea.top;
    std::int64_t snapped = 0;
    if (!cell.hasGlyph || !CellCanvas::snap(left, snapped) || !CellCanvas::snap(top, snapped))
        return true;
    // The pixel the quad starts in, and how far into it (exact: a float minus its floor).
    const float pixelX = std::floor(left);
    const float pixelY = std::floor(top);
    const float width = static_cast<float>(m_width);
    const float height = static_cast<float>(m_height);
    // Glyphs wholly off the screen take no room in the atlas. The 1 allows for the part of a pixel
    // the quad starts into its first pixel.
    if (pixelX + cell.glyphArea.width + 1 < 0 || pixelX > width || pixelY + cell.glyphArea.height + 1 < 0 ||
        pixelY > height)
        return true;
    placement.x = static_cast<int>(pixelX);
    placement.y = static_cast<int>(pixelY);
    // The atlas is asked for the fraction alone, so quads at 10.25 and 57.25 can share an entry.
    // Because of the floor, -0.25 becomes pixel -1 and fraction 0.75, not a negative fraction.
    placement.entry = m_atlas.find(cell.character, left - pixelX, top - pixelY, cell.glyphArea, cell.glyphTexture);
    return placement.entry >= 0;
}

bool CellComposer::placeGlyphs(const std::vector<BatchedCell>& cells) {
    m_placements.resize(cells.size());
    // A full atlas is emptied once for this frame's glyphs alone.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The second attempt starts again from the first cell, because clearing the atlas makes
        // every entry index found before it void.
        bool placed = true;
        for (std::size_t i = 0; i < cells.size() && placed; ++i)
            placed = place(cells[i], m_placements[i]);
        if (placed)
            return true;
        // Emptied, and left empty if even that was not enough, so as to keep nothing half made.
        m_atlas.clear();
    }
    return false;
}

void CellComposer::sortIntoBands(const std::vector<BatchedCell>& cells) {
    const int height = static_cast<int>(m_height);
    const int bands = getBandCount();
    m_top = height;
    m_bottom = 0;
    std::fill(m_bandStarts.begin(), m_bandStarts.end(), 0);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        Placement& placement = m_placements[i];
        // The background may cover no row at all, and then both are 0.
        m_rows.rowsCovered(cells[i].background, placement.top, placement.bottom);
        if (placement.entry >= 0) {
            // The ink box is filled in when the atlas reads its glyphs back, so this must run
            // after drawQueued().
            const GlyphAtlas::Entry& entry = m_atlas.getEntry(placement.entry);
            const int inkTop = std::max(0, placement.y + entry.inkTop);
            const int inkBottom = std::min(height, placement.y + entry.inkTop + entry.inkHeight);
            if (inkTop < inkBottom) {
                // An empty background has top 0, which must not pull the cell's rows up to the top
                // of the picture; the ink alone then sets them.
                placement.top = placement.top < placement.bottom ? std::min(placement.top, inkTop) : inkTop;
                placement.bottom = std::max(placement.bottom, inkBottom);
            }
        }
        if (placement.top >= placement.bottom)
            continue;
        m_top = std::min(m_top, placement.top);
        m_bottom = std::max(m_bottom, placement.bottom);
        // Counted one place further on, so that the sums below turn counts into starts. A cell
        // reaching rows 30 to 69 is counted in bands 0, 1 and 2.
        for (int band = placement.top / CellCanvas::BAND_ROWS; band <= (placement.bottom - 1) / CellCanvas::BAND_ROWS;
             ++band)
            ++m_bandStarts[static_cast<std::size_t>(band) + 1];
    }
    if (m_top >= m_bottom)
        m_top = m_bottom = 0;
    // Counts of 2, 0 and 1 give starts 0, 2, 2, 3: band 1 is empty, and band 2 holds the one cell
    // at index 2.
    for (int band = 0; band < bands; ++band)
        m_bandStarts[static_cast<std::size_t>(band) + 1] += m_bandStarts[static_cast<std::size_t>(band)];
    m_bandCells.resize(static_cast<std::size_t>(m_bandStarts.back()));
    // Filled in call order, each band's list keeps it.
    m_bandFill.assign(m_bandStarts.begin(), m_bandStarts.end() - 1);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Placement& placement = m_placements[i];
        if (placement.top >= placement.bottom)
            continue;
        for (int band = placement.top / CellCanvas::BAND_ROWS; band <= (placement.bottom - 1) / CellCanvas::BAND_ROWS;
             ++band)
            m_bandCells[static_cast<std::size_t>(m_bandFill[static_cast<std::size_t>(band)]++)] = static_cast<int>(i);
    }
}

void CellComposer::composeBand(const std::vector<BatchedCell>& cells, int band, CellCanvas& canvas) const {
    canvas.beginBand(band * CellCanvas::BAND_ROWS, true);
    const std::uint8_t* ink = m_atlas.getInk();
    const int end = m_bandStarts[static_cast<std::size_t>(band) + 1];
    for (int at = m_bandStarts[static_cast<std::size_t>(band)]; at < end; ++at) {
        const std::size_t i = static_cast<std::size_t>(m_bandCells[static_cast<std::size_t>(at)]);
        // Background, then glyph, cell by cell in call order: a later cell covers what an earlier
        // one left in the same pixels.
        canvas.fillBackground(cells[i].background);
        const Placement& placement = m_placements[i];
        if (placement.entry < 0)
            continue;
        const GlyphAtlas::Entry& entry = m_atlas.getEntry(placement.entry);
        // An entry's ink is stored without gaps between rows, so its width is also the stride.
        canvas.blendGlyph(ink + entry.inkOffset, entry.inkWidth, entry.inkWidth, entry.inkHeight,
                          placement.x + entry.inkLeft, placement.y + entry.inkTop, cells[i].color);
    }
}

bool CellComposer::prepare(const std::vector<BatchedCell>& cells) {
    const sf::Texture* page = m_glyphs ? m_glyphs->getPage() : nullptr;
    m_top = m_bottom = 0;
    // The order matters: glyphs are drawn once every cell is placed, so all new ones share one
    // draw and one read-back. On failure the zeroed starts leave each band empty instead of
    // listing an earlier frame's cells.
    if (!page || m_width == 0 || m_height == 0 || !placeGlyphs(cells) || m_atlas.drawQueued(*page) != 0) {
        std::fill(m_bandStarts.begin(), m_bandStarts.end(), 0);
        return false;
    }
    sortIntoBands(cells);
    return true;
}

} // namespace mv
