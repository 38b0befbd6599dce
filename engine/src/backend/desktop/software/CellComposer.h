#ifndef MORVANE_BACKEND_DESKTOP_SOFTWARE_CELLCOMPOSER_H
#define MORVANE_BACKEND_DESKTOP_SOFTWARE_CELLCOMPOSER_H

#include "backend/desktop/BatchedCell.h"
#include "backend/desktop/GlyphTable.h"
#include "backend/desktop/software/CellCanvas.h"
#include "backend/desktop/software/GlyphAtlas.h"

#include <SFML/Graphics.hpp>

#include <vector>

namespace mv {

// Composes a frame's cells in memory, a band of rows at a time, from glyphs the GPU drew once
// into a GlyphAtlas: the picture a software rasteriser would take far longer to draw as a quad a
// glyph. A frame is prepared once, on the thread that owns the GL context; its bands may then be
// composed in any order, on any threads, each band on a canvas of its thread's own.
class CellComposer {
public:
    CellComposer();

    // The glyphs to draw with; their largest quad sizes the atlas.
    void setGlyphs(const GlyphTable* glyphs);
    // The picture's size in pixels, the logical screen the cells are laid out on.
    void setScreenSize(unsigned int width, unsigned int height);
    unsigned int getWidth() const;
    unsigned int getHeight() const;

    // Finds every cell's glyph in the atlas, drawing the new ones, and lists each band's cells.
    // False when the cells cannot be composed (no font, more different glyphs than the atlas
    // holds, no render texture for it); nothing of the frame is kept then.
    bool prepare(const std::vector<BatchedCell>& cells);
    // The prepared frame's bands (all of the picture's), and the rows [top, bottom) its cells
    // reach; top == bottom when they reach none.
    int getBandCount() const;
    int getTop() const;
    int getBottom() const;
    bool isBandEmpty(int band) const;
    // Composes a band of the prepared frame, the same cells as prepared, over opaque black.
    void composeBand(const std::vector<BatchedCell>& cells, int band, CellCanvas& canvas) const;

private:
    struct Placement {
        int entry;
        int x;
        int y;
        // The rows the cell reaches, background and ink.
        int top;
        int bottom;
    };

    // Finds every glyph's place in the atlas; false when the atlas cannot hold them all.
    bool placeGlyphs(const std::vector<BatchedCell>& cells);
    bool place(const BatchedCell& cell, Placement& placement);
    // Lists each band's cells, in call order.
    void sortIntoBands(const std::vector<BatchedCell>& cells);

    const GlyphTable* m_glyphs;
    unsigned int m_width;
    unsigned int m_height;
    // Answers the rows a background covers, as every canvas does.
    CellCanvas m_rows;
    GlyphAtlas m_atlas;
    std::vector<Placement> m_placements;
    // Band b's cells are m_bandCells[m_bandStarts[b]] up to m_bandCells[m_bandStarts[b + 1]].
    std::vector<int> m_bandStarts;
    std::vector<int> m_bandCells;
    std::vector<int> m_bandFill;
    int m_top;
    int m_bottom;
};

} // namespace mv

#endif
