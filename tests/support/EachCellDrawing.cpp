/*
 * Draws a frame by moving one rectangle and one text from cell to cell, changing the text's
 * character and colour each time. The text refers to the font it was given, so that font must
 * outlive this object.
 */
#include "EachCellDrawing.h"

#include "backend/desktop/ScreenColor.h"
#include "backend/desktop/SfmlCompat.h"

#include <string>

EachCellDrawing::EachCellDrawing(const sf::Font& font, unsigned int characterSize, float cellWidth, float cellHeight)
    : m_cells(cellWidth, cellHeight),
      m_text(mv::sfml::makeText(font, characterSize)),
      m_background(sf::Vector2f(cellWidth, cellHeight)) {
    // Set once, since draw never changes the style or the fill.
    m_text.setStyle(sf::Text::Bold);
    m_background.setFillColor(sf::Color::Black);
}

int EachCellDrawing::draw(const mv::CellFrame& frame, sf::RenderTarget& target) {
    for (const mv::FrameCell& cell : frame) {
        const float x = m_cells.getLeft(cell.x);
        const float y = m_cells.getTop(cell.y);
        // The background has its own offset from the cell's corner, worked out by CellGeometry.
        m_background.setPosition(sf::Vector2f(m_cells.getBackgroundLeft(x), m_cells.getBackgroundTop(y)));
        target.draw(m_background);
        m_text.setString(sf::String(std::string(1, cell.character)));
        m_text.setFillColor(mv::toScreenColor(cell.color));
        m_text.setPosition(sf::Vector2f(x, y));
        target.draw(m_text);
    }
    return 2 * frame.getCount();
}
