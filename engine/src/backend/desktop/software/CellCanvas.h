#ifndef MORVANE_BACKEND_DESKTOP_SOFTWARE_CELLCANVAS_H
#define MORVANE_BACKEND_DESKTOP_SOFTWARE_CELLCANVAS_H

#include "backend/desktop/PixelRect.h"

#include <SFML/Graphics/Color.hpp>

#include <cstdint>
#include <vector>

namespace mv {

// A band of rows of a frame's picture, composed in memory one band at a time: in a buffer of its
// own, so that the pixels stay in the processor's cache from composing to uploading, or straight
// into the rows of a whole picture held elsewhere (an image the display server reads), several
// bands at once on as many threads, each with its own canvas. Pixels are premultiplied colours,
// one 32-bit word each, alpha in the top byte and the colour channels in the bytes the layout
// names: by default R, G, B, A from the lowest address up, which sf::Texture::update reads.
//
// Backgrounds take exactly the pixels the rasteriser gives a rectangle: edges snapped to 1/256 of
// a pixel, a pixel taken when its centre lies in [left, right) across and in (top, bottom] down
// (the window's y runs downwards). Glyphs come as the coverage the GPU itself gave the glyph in
// white over black, so that over black they land on the very values the GPU gives them.
class CellCanvas {
public:
    // Rows in a band: 1920 pixels wide, a band is 240 KiB.
    static constexpr int BAND_ROWS = 32;

    // The bit each colour channel's byte starts at in a pixel's word; alpha is always at 24.
    struct Layout {
        int red;
        int green;
        int blue;
    };
    static constexpr Layout RGBA = {0, 8, 16};

    CellCanvas();

    // The whole picture's size; bands lie across its whole width, composed in a buffer of the
    // canvas's own.
    void setSize(unsigned int width, unsigned int height);
    // Bands composed straight into a whole picture held elsewhere, rowPixels words from the start
    // of one row to the next, in the given layout. The canvas keeps the pointer.
    void setPicture(std::uint32_t* pixels, unsigned int width, unsigned int height, std::size_t rowPixels,
                    Layout layout);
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
    // The band's first byte, for uploading it to a texture; the band's rows follow each other
    // closely in the canvas's own buffer.
    const std::uint8_t* getBandPixels() const;

    // A coordinate in the rasteriser's fixed point (1/256 pixel), or false when it is too far off
    // any screen to matter (or not a number).
    static bool snap(float value, std::int64_t& snapped);

private:
    std::uint32_t* rowOf(int y) const;

    unsigned int m_width;
    unsigned int m_height;
    int m_bandTop;
    int m_bandRows;
    Layout m_layout;
    // The first row of the picture the canvas draws on: its own buffer holds only the band, so
    // there the band's first row.
    std::uint32_t* m_picture;
    std::size_t m_rowPixels;
    bool m_ownBuffer;
    std::vector<std::uint32_t> m_pixels;
    std::vector<std::uint32_t> m_blackRow;
};

} // namespace mv

#endif
