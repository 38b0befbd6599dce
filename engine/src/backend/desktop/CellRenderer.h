#ifndef MORVANE_BACKEND_DESKTOP_CELLRENDERER_H
#define MORVANE_BACKEND_DESKTOP_CELLRENDERER_H

#include "backend/desktop/BatchedCell.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <vector>

namespace mv {

// How the desktop puts a frame's cells on the window, chosen once when the window opens. Every
// way draws the pixels of a black rectangle and then a bold sf::Text per cell, in order.
class CellRenderer {
public:
    virtual ~CellRenderer() = default;

    // Draws the cells on a target just cleared to black.
    virtual void draw(const std::vector<BatchedCell>& cells, sf::RenderTarget& target) = 0;
    // "quads" or "composed".
    virtual const char* getName() const = 0;

    // What the last draw issued.
    int getDrawCallCount() const { return m_drawCalls; }
    int getQuadCount() const { return m_quads; }

protected:
    void recordDrawn(int drawCalls, int quads) {
        m_drawCalls = drawCalls;
        m_quads = quads;
    }

private:
    int m_drawCalls = 0;
    int m_quads = 0;
};

} // namespace mv

#endif
