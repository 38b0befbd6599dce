#ifndef MORVANE_CELLCOMPOSER_H
#define MORVANE_CELLCOMPOSER_H

#include "backend/desktop/BatchedCell.h"
#include "backend/desktop/CellCanvas.h"
#include "backend/desktop/GlyphAtlas.h"
#include "backend/desktop/GlyphTable.h"

#include <SFML/Graphics.hpp>

#include <memory>
#include <vector>

namespace mv {

// Draws a crowded frame's cells as one textured quad: composed in memory, a band of rows at a
// time, from glyphs the GPU drew once into a GlyphAtlas, each band uploaded while it is still in
// the cache. On a software rasteriser each small quad costs far more than its pixels, so past a
// few thousand glyphs this beats a quad a glyph.
class CellComposer {
public:
    CellComposer();

    // The glyphs to draw with; their largest quad sizes the atlas.
    void setGlyphs(const GlyphTable* glyphs);
    // The picture's size in pixels, the logical screen the cells are laid out on.
    void setScreenSize(unsigned int width, unsigned int height);

    // Composes the cells and draws them on the target. When the target holds only the black of
    // its clear the picture replaces it; otherwise the picture goes over it as the cells would.
    // Returns the draw calls issued, or -1 when the cells cannot be composed (no render
    // texture, or more different glyphs than the atlas holds), having drawn nothing.
    int draw(const std::vector<BatchedCell>& cells, bool targetClear, sf::RenderTarget& target);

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
    // Lists each band's cells, in call order; false when no cell reaches a row of the picture.
    bool sortIntoBands(const std::vector<BatchedCell>& cells, int& top, int& bottom);
    void composeBand(const std::vector<BatchedCell>& cells, int band, bool targetClear);

    const GlyphTable* m_glyphs;
    CellCanvas m_canvas;
    GlyphAtlas m_atlas;
    std::vector<Placement> m_placements;
    // Band b's cells are m_bandCells[m_bandStarts[b]] up to m_bandCells[m_bandStarts[b + 1]].
    std::vector<int> m_bandStarts;
    std::vector<int> m_bandCells;
    std::vector<int> m_bandFill;
    // Made on first use: a texture needs a display server, even before it holds anything.
    std::unique_ptr<sf::Texture> m_picture;
};

} // namespace mv

#endif
