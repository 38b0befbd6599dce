#ifndef MORVANE_CELLCANVAS_H
#define MORVANE_CELLCANVAS_H

#include "backend/desktop/PixelRect.h"

#include <SFML/Graphics/Color.hpp>

#include <cstdint>
#include <vector>

namespace mv {

// A band of rows of a frame's picture, composed in memory one band at a time so that the
// pixels stay in the processor's cache from composing to uploading. Used for screens so crowded
// that one textured quad costs the GPU less than a quad a glyph. Pixels are premultiplied RGBA,
// one 32-bit word each with the bytes in the order R, G, B, A, which sf::Texture::update reads.
//
// Backgrounds take exactly the pixels the rasteriser gives a rectangle: edges snapped to 1/256 of
// a pixel, a pixel taken when its centre lies in [left, right) across and in (top, bottom] down
// (the window's y runs downwards). Glyphs come as the coverage the GPU itself gave the glyph in
// white over black, so that over black they land on the very values the GPU gives them.
class CellCanvas {
public:
    // Rows in a band: 1920 pixels wide, a band is 240 KiB.
    static constexpr int BAND_ROWS = 32;

    CellCanvas();

    // The whole picture's size; bands lie across its whole width.
    void setSize(unsigned int width, unsigned int height);
    unsigned int getWidth() const;
    unsigned int getHeight() const;

    // Starts the band of rows [top, top + BAND_ROWS) (clipped to the picture): opaque black
    // where the target holds only the black of its clear, and otherwise transparent, so that
    // the target shows through where no cell lands. Drawing reaches only the band's rows.
    void beginBand(int top, bool opaque);
    int getBandTop() const;
    int getBandRows() const;

    // The rows a rectangle's background covers, clipped to the picture; top == bottom when none.
    void rowsCovered(const PixelRect& area, int& top, int& bottom) const;

    void fillBackground(const PixelRect& area);
    // Lays a glyph's coverage (width x height bytes, stride bytes from row to row) in the colour
    // over the picture, its first byte at pixel (x, y).
    void blendGlyph(const std::uint8_t* coverage, int stride, int width, int height, int x, int y,
                    sf::Color color);

    // A pixel of the band, by its place in the whole picture.
    std::uint32_t getPixel(unsigned int x, unsigned int y) const;
    // The band's first byte, for uploading it to a texture.
    const std::uint8_t* getBandPixels() const;

    // A coordinate in the rasteriser's fixed point (1/256 pixel), or false when it is too far off
    // any screen to matter (or not a number).
    static bool snap(float value, std::int64_t& snapped);

private:
    unsigned int m_width;
    unsigned int m_height;
    int m_bandTop;
    int m_bandRows;
    std::vector<std::uint32_t> m_pixels;
    std::vector<std::uint32_t> m_blackRow;
};

} // namespace mv

#endif
