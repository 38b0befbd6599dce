#ifndef MORVANE_BACKEND_CELLGEOMETRY_H
#define MORVANE_BACKEND_CELLGEOMETRY_H

#include "backend/BackendSettings.h"

namespace mv {

// A cell's size in pixels of the picture, and where its character and its black background go:
// the one reckoning that the display, every renderer, the tests' reference drawing and the
// benchmarks' floors share, so that they all put the same pixels in the same places.
class CellGeometry {
public:
    // How far the background sits from the character's position, in cells: a tenth to the left
    // and a fifth down. A font draws a character's ink below the text's position (the room kept
    // above the tallest glyphs) and a little right of it (the glyph's bearing); at twice the cell's
    // narrower side, that is about a fifth of a cell down and a tenth across, so the background,
    // moved by as much, lies under the ink it backs instead of over the row above.
    static constexpr float BACKGROUND_LEFT = 1.0f / 10;
    static constexpr float BACKGROUND_DOWN = 1.0f / 5;

    CellGeometry(float cellWidth, float cellHeight) : m_width(cellWidth), m_height(cellHeight) {}
    // The picture's size over its grid, in floating point: 1920 / 160 by 1080 / 48 is 12 by 22.5.
    CellGeometry(int widthPixels, int heightPixels, int columns, int rows)
        : CellGeometry(static_cast<float>(widthPixels) / static_cast<float>(columns),
                       static_cast<float>(heightPixels) / static_cast<float>(rows)) {}
    explicit CellGeometry(const BackendSettings& settings)
        : CellGeometry(settings.widthPixels, settings.heightPixels, settings.columns, settings.rows) {}

    float getWidth() const { return m_width; }
    float getHeight() const { return m_height; }
    // The size the font is asked for: twice the cell's narrower side, in whole pixels (24).
    unsigned int getCharacterSize() const {
        return static_cast<unsigned int>(2 * (m_width < m_height ? m_width : m_height));
    }

    // Where the character of the cell at (column, row) goes: the cell's corner.
    float getLeft(float column) const { return m_width * column; }
    float getTop(float row) const { return m_height * row; }
    // The corner of the background of a character placed at (left, top); it is one cell large.
    float getBackgroundLeft(float left) const { return left - m_width / 10; }
    float getBackgroundTop(float top) const { return top + m_height / 5; }

private:
    float m_width;
    float m_height;
};

} // namespace mv

#endif
