#ifndef MORVANE_BACKEND_DESKTOP_QUADRENDERER_H
#define MORVANE_BACKEND_DESKTOP_QUADRENDERER_H

#include "backend/desktop/CellRenderer.h"
#include "backend/desktop/QuadBatch.h"

namespace mv {

// A frame as one triangle list of glyph quads over the font's page: what a GPU draws cheapest.
class QuadRenderer : public CellRenderer {
public:
    QuadRenderer(sf::RenderWindow& window, const sf::Texture* page, unsigned int screenWidth,
                 unsigned int screenHeight);

    void draw(const std::vector<BatchedCell>& cells) override;
    const char* getName() const override;

private:
    QuadBatch m_batch;
};

} // namespace mv

#endif
