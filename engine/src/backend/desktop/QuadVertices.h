#ifndef MORVANE_QUADVERTICES_H
#define MORVANE_QUADVERTICES_H

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include <vector>

namespace mv {

// Appends an axis-aligned quad as two triangles, the corners in the order sf::Text uses, so that
// the rasteriser splits it along the same diagonal as the text it stands in for.
inline void appendQuadVertices(std::vector<sf::Vertex>& vertices, const sf::FloatRect& area,
                               const sf::FloatRect& texture, sf::Color color) {
    const float right = area.left + area.width;
    const float bottom = area.top + area.height;
    const float u2 = texture.left + texture.width;
    const float v2 = texture.top + texture.height;
    vertices.emplace_back(sf::Vector2f(area.left, area.top), color, sf::Vector2f(texture.left, texture.top));
    vertices.emplace_back(sf::Vector2f(right, area.top), color, sf::Vector2f(u2, texture.top));
    vertices.emplace_back(sf::Vector2f(area.left, bottom), color, sf::Vector2f(texture.left, v2));
    vertices.emplace_back(sf::Vector2f(area.left, bottom), color, sf::Vector2f(texture.left, v2));
    vertices.emplace_back(sf::Vector2f(right, area.top), color, sf::Vector2f(u2, texture.top));
    vertices.emplace_back(sf::Vector2f(right, bottom), color, sf::Vector2f(u2, v2));
}

} // namespace mv

#endif
