#ifndef MORVANE_BACKEND_DESKTOP_QUADBATCH_H
#define MORVANE_BACKEND_DESKTOP_QUADBATCH_H

#include "backend/desktop/BatchedCell.h"
#include "backend/desktop/GlyphCoverage.h"

#include <SFML/Graphics.hpp>

#include <cstdint>
#include <vector>

namespace mv {

// Draws a frame's character cells as one triangle list over the font's glyph page, so that a
// full screen costs one draw call instead of two per cell. The pixels match drawing each cell as
// a black rectangle followed by a bold sf::Text, in call order.
//
// The black backgrounds are mostly not drawn at all. Over a target cleared to black, a background
// changes only the pixels of glyphs drawn before it, and what it leaves there is black, just as if
// those glyphs had never covered them. So each background instead cuts its area out of the earlier
// glyph quads it lies over, and only where that cannot be done does it become a quad of its own.
class QuadBatch {
public:
    QuadBatch();

    // The font page the glyph quads show; the batch draws nothing without one.
    void setPage(const sf::Texture* page);

    // The cell's background rectangle, then its glyph.
    void addCell(const BatchedCell& cell);

    // Starts a frame on a target just cleared to black, forgetting any cells not drawn.
    void clear();
    // Tells the batch that something else drew on the target since the clear, so that later
    // backgrounds are drawn whole.
    void noteTargetDrawn();
    bool isEmpty() const;
    // Draws everything collected and empties the batch; returns the number of draw calls issued.
    // Until the next clear the target holds those cells, so later backgrounds are drawn whole.
    int draw(sf::RenderTarget& target);

    // Quads collected since the last draw or clear: glyph quads, or what the cuts left of them,
    // and the backgrounds drawn as quads.
    int getQuadCount() const;

    // The screen the cells are drawn on: backgrounds wholly outside it, or over nothing drawn
    // yet this frame, are left out.
    void setScreenSize(unsigned int width, unsigned int height);

private:
    // A quad to draw, in call order: a glyph (of which only its pieces may be left), or a
    // background.
    struct Quad {
        PixelRect area;
        PixelRect texture;
        sf::Color color;
        // WHOLE, NOTHING, or the first of the pieces left after cuts.
        std::int32_t firstPiece;
        std::int32_t pieceCount;
    };

    // A part of a glyph quad that no later background covers.
    struct Piece {
        PixelRect area;
        std::int32_t next;
    };

    static constexpr std::int32_t WHOLE = -1;
    static constexpr std::int32_t NOTHING = -2;

    void addBackground(const PixelRect& area);
    // Takes the area out of the quad's pieces; false when that would leave it in too many pieces
    // (the quad is then as it was, or cut only in part).
    bool cut(Quad& quad, const PixelRect& area);
    // The part of the quad's texture under a part of its area.
    static PixelRect textureUnder(const Quad& quad, const PixelRect& part);

    const sf::Texture* m_page;
    sf::Vector2f m_whiteTexel;
    std::vector<Quad> m_quads;
    std::vector<Piece> m_pieces;
    int m_quadCount;
    // Whether the target holds only the black of its clear; if not, backgrounds are drawn whole.
    bool m_targetClear;
    std::vector<sf::Vertex> m_vertices;
    GlyphCoverage m_coverage;
    std::vector<std::uint32_t> m_overlapping;
};

} // namespace mv

#endif
