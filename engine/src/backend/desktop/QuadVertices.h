#ifndef MORVANE_BACKEND_DESKTOP_QUADVERTICES_H
#define MORVANE_BACKEND_DESKTOP_QUADVERTICES_H

#include "backend/desktop/PixelRect.h"

#include <SFML/Graphics/Vertex.hpp>

#include <vector>

namespace mv {

// Appends an axis-aligned quad as two triangles, the corners in the order sf::Text uses, so that
// the rasteriser splits it along the same diagonal as the text it stands in for.
inline void appendQuadVertices(std::vector<sf::Vertex>& vertices, const PixelRect& area, const PixelRect& texture,
                               sf::Color color) {
    const float right = area.left + area.width;
    const float bottom = area.top + area.height;
    const float u2 = texture.left + texture.width;
    const float v2 = texture.top + texture.height;
    // Braces, not a constructor: an SFML 3 vertex is an aggregate.
    vertices.push_back(sf::Vertex{sf::Vector2f(area.left, area.top), color, sf::Vector2f(texture.left, texture.top)});
    vertices.push_back(sf::Vertex{sf::Vector2f(right, area.top), color, sf::Vector2f(u2, texture.top)});
    vertices.push_back(sf::Vertex{sf::Vector2f(area.left, bottom), color, sf::Vector2f(texture.left, v2)});
    vertices.push_back(sf::Vertex{sf::Vector2f(area.left, bottom), color, sf::Vector2f(texture.left, v2)});
    vertices.push_back(sf::Vertex{sf::Vector2f(right, area.top), color, sf::Vector2f(u2, texture.top)});
    vertices.push_back(sf::Vertex{sf::Vector2f(right, bottom), color, sf::Vector2f(u2, v2)});
}

} // namespace mv

#endif
