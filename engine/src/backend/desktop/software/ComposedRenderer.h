#ifndef MORVANE_BACKEND_DESKTOP_SOFTWARE_COMPOSEDRENDERER_H
#define MORVANE_BACKEND_DESKTOP_SOFTWARE_COMPOSEDRENDERER_H

#include "backend/desktop/CellRenderer.h"
#include "backend/desktop/QuadRenderer.h"
#include "backend/desktop/software/CellCanvas.h"
#include "backend/desktop/software/CellComposer.h"

#include <SFML/Graphics/Texture.hpp>

#include <memory>

namespace mv {

// A frame composed in memory, uploaded a band at a time while the band is in the cache, and drawn
// as one textured quad: what a software rasteriser draws cheapest where the picture cannot be
// handed to the display server directly. A frame that cannot be composed (more different glyphs
// than the atlas holds, no texture) is drawn by the back end's quad way.
class ComposedRenderer : public CellRenderer {
public:
    // The quad way outlives this renderer.
    ComposedRenderer(sf::RenderWindow& window, const GlyphTable& glyphs, unsigned int screenWidth,
                     unsigned int screenHeight, QuadRenderer& quads);

    void draw(const std::vector<BatchedCell>& cells) override;
    const char* getName() const override;

private:
    bool drawPicture(const std::vector<BatchedCell>& cells);

    CellComposer m_composer;
    CellCanvas m_canvas;
    // Made on first use: a texture needs a display server, even before it holds anything.
    std::unique_ptr<sf::Texture> m_picture;
    QuadRenderer& m_quads;
};

} // namespace mv

#endif
