#ifndef MORVANE_CELLBATCH_H
#define MORVANE_CELLBATCH_H

#include <morvane/display/BatchedCell.h>
#include <morvane/display/CellComposer.h>
#include <morvane/display/GlyphTable.h>
#include <morvane/display/QuadBatch.h>

#include <SFML/Graphics.hpp>

#include <vector>

namespace mv {

// How a batch puts its cells on the target.
enum class BatchWay {
    // Whichever costs less for the frame: quads, or on a software rasteriser composing once the
    // frame holds enough glyphs.
    CHEAPEST,
    // A triangle list of glyph quads (QuadBatch).
    QUADS,
    // The cells composed in memory and shown as one textured quad (CellComposer).
    COMPOSED,
};

// Collects a frame's character cells and draws them in one call. The pixels match drawing each
// cell as a black rectangle followed by a bold sf::Text, in call order, whichever way is taken.
class CellBatch {
public:
    // From this many glyphs in a frame on, composing costs less than quads under a software
    // rasteriser, on 2 cores as on 15 (see morvane_draw_bench). A GPU draws quads for less.
    static constexpr int COMPOSE_FROM_GLYPHS = 1000;
    static constexpr int NEVER_COMPOSE = 2147483647;

    CellBatch();

    // Reads the glyphs of every byte once, which also settles the font's texture page.
    void setFont(const sf::Font* font, unsigned int characterSize);
    // The logical screen the cells are laid out on.
    void setScreenSize(unsigned int width, unsigned int height);
    void setWay(BatchWay way);
    BatchWay getWay() const;
    // How many glyphs a frame needs for CHEAPEST to compose it; NEVER_COMPOSE by default.
    void setComposeFrom(int glyphs);
    int getComposeFrom() const;

    // Background rectangle at (left, top) of the given size, then the character at (x, y).
    void addCell(float x, float y, char character, sf::Color color,
                 float backgroundLeft, float backgroundTop, float backgroundWidth, float backgroundHeight);

    // Starts a frame on a target just cleared to black, forgetting any cells not drawn.
    void clear();
    // Tells the batch that something else drew on the target since the clear, so that later
    // cells are drawn over it as they would be one by one.
    void noteTargetDrawn();
    bool isEmpty() const;
    // Draws everything collected and empties the batch; returns the number of draw calls issued.
    // Until the next clear the target holds those cells, and later cells are drawn over them.
    int draw(sf::RenderTarget& target);

    // Quads the last draw issued: glyph quads, what later backgrounds left of them, and
    // backgrounds drawn as quads; or the one quad of a composed picture.
    int getDrawnQuadCount() const;

private:
    GlyphTable m_glyphs;
    std::vector<BatchedCell> m_cells;
    int m_glyphCount;
    BatchWay m_way;
    int m_composeFrom;
    QuadBatch m_quads;
    CellComposer m_composer;
    bool m_targetClear;
    int m_drawnQuads;
};

} // namespace mv

#endif
