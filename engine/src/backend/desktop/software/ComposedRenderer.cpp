/*
 * Draws a frame by composing it band by band on one canvas, copying the rows into a texture and
 * showing that texture as a single quad. draw() tries this through drawPicture() and passes the
 * cells to the quad renderer when it returns false. The composer, canvas and texture share the
 * logical screen's size, while the window's viewport decides whether the picture is shown at its
 * own size or scaled.
 */
#include "backend/desktop/software/ComposedRenderer.h"

#include "backend/desktop/SfmlCompat.h"

#include <algorithm>

namespace mv {

ComposedRenderer::ComposedRenderer(sf::RenderWindow& window, const GlyphTable& glyphs, unsigned int screenWidth,
                                   unsigned int screenHeight, QuadRenderer& quads)
    : CellRenderer(window), m_composer(), m_canvas(), m_picture(), m_quads(quads) {
    m_composer.setGlyphs(&glyphs);
    m_composer.setScreenSize(screenWidth, screenHeight);
    m_canvas.setSize(screenWidth, screenHeight);
}

void ComposedRenderer::draw(const std::vector<BatchedCell>& cells) {
    if (drawPicture(cells))
        return;
    m_quads.draw(cells);
    // The quad renderer did the drawing, so its counts stand for this frame.
    recordDrawn(m_quads.getDrawCallCount(), m_quads.getQuadCount());
}

bool ComposedRenderer::drawPicture(const std::vector<BatchedCell>& cells) {
    sf::RenderWindow& window = getWindow();
    const unsigned int width = m_composer.getWidth();
    const unsigned int height = m_composer.getHeight();
    if (!m_picture) {
        m_picture.reset(new sf::Texture());
        if (!sfml::resize(*m_picture, sf::Vector2u(width, height))) {
            // Dropped again so that the next frame retries, rather than taking an unsized texture
            // for a finished one.
            m_picture.reset();
            return false;
        }
    }
    // Done before the window is touched, so that on false the quad renderer still finds it as it
    // was.
    if (!m_composer.prepare(cells))
        return false;
    if (m_composer.getTop() == m_composer.getBottom()) {
        window.clear(sf::Color::Black);
        recordDrawn(0, 0);
        return true;
    }
    // A picture that fills the whole window pixel for pixel replaces all it held, so there is
    // nothing to clear; otherwise only the rows some cell reaches are composed and drawn.
    const sf::IntRect viewport = window.getViewport(window.getView());
    const sf::Vector2u windowSize = window.getSize();
    const sf::Vector2i pictureSize(static_cast<int>(width), static_cast<int>(height));
    // All three must hold: with a larger window or a shifted viewport, some pixels would lie
    // outside the picture and keep their old content.
    const bool fillsWindow = sfml::rectPosition(viewport) == sf::Vector2i(0, 0) &&
                             sfml::rectSize(viewport) == pictureSize && windowSize == sf::Vector2u(width, height);
    const int top = fillsWindow ? 0 : m_composer.getTop();
    const int bottom = fillsWindow ? static_cast<int>(height) : m_composer.getBottom();
    if (!fillsWindow)
        window.clear(sf::Color::Black);
    // Bands with no cells are composed as well, as black, since the quad covers them too.
    for (int band = top / CellCanvas::BAND_ROWS; band <= (bottom - 1) / CellCanvas::BAND_ROWS; ++band) {
        m_composer.composeBand(cells, band, m_canvas);
        // The first and last bands may be used in part. With rows 40 to 69 wanted, band 1 starts
        // at row 32, so 8 rows of pixels are skipped and 24 uploaded; band 2 then gives 6.
        const int first = std::max(top, m_canvas.getBandTop());
        const int end = std::min(bottom, m_canvas.getBandTop() + m_canvas.getBandRows());
        const std::uint8_t* pixels =
            m_canvas.getBandPixels() + 4 * static_cast<std::size_t>(first - m_canvas.getBandTop()) * width;
        sfml::update(*m_picture, pixels, sf::Vector2u(width, static_cast<unsigned int>(end - first)),
                     sf::Vector2u(0, static_cast<unsigned int>(first)));
    }

    // Shown pixel for pixel, the picture needs no smoothing; scaled to a smaller window, it does.
    m_picture->setSmooth(sfml::rectSize(viewport) != pictureSize);
    const float left = 0;
    const float right = static_cast<float>(width);
    const float upper = static_cast<float>(top);
    const float lower = static_cast<float>(bottom);
    // Positions and texture coordinates are the same numbers, both in the picture's pixels. The
    // quad spans just the rows uploaded above; the rest of the texture may hold older frames.
    const sf::Vertex quad[4] = {
        sf::Vertex{sf::Vector2f(left, upper), sf::Color::White, sf::Vector2f(left, upper)},
        sf::Vertex{sf::Vector2f(right, upper), sf::Color::White, sf::Vector2f(right, upper)},
        sf::Vertex{sf::Vector2f(left, lower), sf::Color::White, sf::Vector2f(left, lower)},
        sf::Vertex{sf::Vector2f(right, lower), sf::Color::White, sf::Vector2f(right, lower)},
    };
    sf::RenderStates states;
    states.texture = m_picture.get();
    // The composed pixels are final, so they replace the window's instead of blending with them.
    states.blendMode = sf::BlendNone;
    window.draw(quad, 4, sf::PrimitiveType::TriangleStrip, states);
    recordDrawn(1, 1);
    return true;
}

const char* ComposedRenderer::getName() const { return "composed"; }

} // namespace mv
