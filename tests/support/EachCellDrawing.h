#ifndef MORVANE_TESTS_EACHCELLDRAWING_H
#define MORVANE_TESTS_EACHCELLDRAWING_H

#include "backend/CellFrame.h"
#include "backend/CellGeometry.h"

#include <SFML/Graphics.hpp>

// The plain way a frame's cells reach a window, kept as the reference the desktop back end's
// ways are checked and timed against: for each cell, in order, a black rectangle the size of a
// cell and then a bold sf::Text of its one character.
class EachCellDrawing {
public:
    EachCellDrawing(const sf::Font& font, unsigned int characterSize, float cellWidth, float cellHeight);

    // Draws the frame's cells on the target as it stands; returns the draw calls, two a cell.
    int draw(const mv::CellFrame& frame, sf::RenderTarget& target);

private:
    mv::CellGeometry m_cells;
    sf::Text m_text;
    sf::RectangleShape m_background;
};

#endif
