#include "EachCellDrawing.h"

#include "backend/desktop/ScreenColor.h"
#include "backend/desktop/SfmlCompat.h"

#include <string>

EachCellDrawing::EachCellDrawing(const sf::Font& font, unsigned int characterSize, float cellWidth, float cellHeight)
    : m_cellWidth(cellWidth),
      m_cellHeight(cellHeight),
      m_text(mv::sfml::makeText(font, characterSize)),
      m_background(sf::Vector2f(cellWidth, cellHeight)) {
    m_text.setStyle(sf::Text::Bold);
    m_background.setFillColor(sf::Color::Black);
}

int EachCellDrawing::draw(const mv::CellFrame& frame, sf::RenderTarget& target) {
    for (const mv::FrameCell& cell : frame) {
        const float x = m_cellWidth * cell.x;
        const float y = m_cellHeight * cell.y;
        m_background.setPosition(sf::Vector2f(x - m_cellWidth / 10, y + m_cellHeight / 5));
        target.draw(m_background);
        m_text.setString(sf::String(std::string(1, cell.character)));
        m_text.setFillColor(mv::toScreenColor(cell.color));
        m_text.setPosition(sf::Vector2f(x, y));
        target.draw(m_text);
    }
    return 2 * frame.getCount();
}
