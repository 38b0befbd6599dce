#ifndef MORVANE_BACKEND_DESKTOP_COMPOSEDRENDERER_H
#define MORVANE_BACKEND_DESKTOP_COMPOSEDRENDERER_H

#include "backend/desktop/CellComposer.h"
#include "backend/desktop/CellRenderer.h"
#include "backend/desktop/QuadRenderer.h"

namespace mv {

// A frame composed in memory and shown as one textured quad: what a software rasteriser draws
// cheapest, since there each small quad costs far more than its pixels. A frame that cannot be
// composed (more different glyphs than the atlas holds, no render texture) is drawn as quads.
class ComposedRenderer : public CellRenderer {
public:
    ComposedRenderer(const GlyphTable& glyphs, unsigned int screenWidth, unsigned int screenHeight);

    void draw(const std::vector<BatchedCell>& cells, sf::RenderTarget& target) override;
    const char* getName() const override;

private:
    CellComposer m_composer;
    QuadRenderer m_quads;
};

} // namespace mv

#endif
