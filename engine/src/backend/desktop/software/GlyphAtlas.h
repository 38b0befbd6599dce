#ifndef MORVANE_BACKEND_DESKTOP_SOFTWARE_GLYPHATLAS_H
#define MORVANE_BACKEND_DESKTOP_SOFTWARE_GLYPHATLAS_H

#include "backend/desktop/PixelRect.h"

#include <SFML/Graphics.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace mv {

// Glyphs as the GPU draws them, kept in memory for composing cells there. Where a glyph lands
// between pixels changes which pixels it covers and how smoothing spreads its ink, so each glyph
// is kept once for each fraction of a pixel it was asked at (to 1/65536 of a pixel, far finer
// than the rasteriser's 1/256 and its smoothing weights). New ones are drawn in white over black
// into a render texture, all of a frame's in one call, and read back once.
class GlyphAtlas {
public:
    // Where a glyph's slot lies in the atlas, and the box around its ink there, whose coverage
    // is kept (inkWidth bytes a row) from getInk() + inkOffset.
    struct Entry {
        int left;
        int top;
        int inkLeft;
        int inkTop;
        int inkWidth;
        int inkHeight;
        std::size_t inkOffset;
    };

    GlyphAtlas();
    ~GlyphAtlas();

    // Room for quads no larger than the given size; forgets every glyph.
    void setSlotSize(sf::Vector2f largestQuad);
    // Forgets every glyph, keeping the render texture.
    void clear();
    int getEntryCount() const;

    // The entry of the character's quad starting the given fractions of a pixel (0 to 1) into
    // its first pixel: one already kept, or a new one to draw with drawQueued. -1 when the
    // atlas is full.
    int find(char character, float fractionX, float fractionY, const PixelRect& area,
             const PixelRect& texture);
    // Draws the glyphs found since the last call with the font page and reads them back; -1 when
    // the render texture cannot be made.
    int drawQueued(const sf::Texture& page);

    const Entry& getEntry(int index) const;
    // Every entry's ink box, one byte a pixel: the glyph drawn in white over black, packed close
    // so that composing reads it from the cache.
    const std::uint8_t* getInk() const;

private:
    static constexpr int SIZE = 1024;
    static constexpr std::uint64_t EMPTY = ~std::uint64_t(0);

    struct Slot {
        std::uint64_t key;
        int entry;
    };

    bool makeTexture();
    bool readBack(int firstEntry);

    sf::Vector2i m_slotSize;
    int m_columns;
    int m_capacity;
    std::vector<Slot> m_table;
    std::vector<Entry> m_entries;
    int m_firstQueued;
    std::vector<sf::Vertex> m_vertices;
    std::unique_ptr<sf::RenderTexture> m_texture;
    bool m_textureFailed;
    std::vector<std::uint8_t> m_readBuffer;
    std::vector<std::uint8_t> m_ink;
};

} // namespace mv

#endif
