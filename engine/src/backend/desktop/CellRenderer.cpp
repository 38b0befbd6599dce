/*
 * Default steps for drawing ways that use the window's back buffer: swap to show, read back
 * through a texture to capture, nothing on placement or exposure.
 */
#include "backend/desktop/CellRenderer.h"

#include "backend/desktop/SfmlCompat.h"

#include <SFML/Graphics/Texture.hpp>
#include <SFML/OpenGL.hpp>

namespace mv {

CellRenderer::CellRenderer(sf::RenderWindow& window) : m_window(window) {}

void CellRenderer::show() { m_window.display(); }

sf::Image CellRenderer::capture() const {
    sf::Texture texture;
    if (!sfml::resize(texture, m_window.getSize()))
        return sf::Image();
    texture.update(m_window);
    return texture.copyToImage();
}

void CellRenderer::place(const sf::IntRect&, sf::Vector2u) {}

void CellRenderer::repaintExposed() {}

void CellRenderer::waitUntilShown() {
    // glFinish acts on the current context, so the window's own must be made current first.
    if (m_window.setActive(true))
        glFinish();
}

} // namespace mv
