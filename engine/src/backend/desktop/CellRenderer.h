#ifndef MORVANE_BACKEND_DESKTOP_CELLRENDERER_H
#define MORVANE_BACKEND_DESKTOP_CELLRENDERER_H

#include "backend/desktop/BatchedCell.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <vector>

namespace mv {

// How the desktop puts a frame's cells on its window, chosen once when the window opens. Every
// way gives the pixels of black, then for each cell in order a black rectangle and a bold
// sf::Text. By default a frame is drawn in the window's back buffer through OpenGL and shown by
// swapping it.
class CellRenderer {
public:
    explicit CellRenderer(sf::RenderWindow& window);
    virtual ~CellRenderer() = default;
    CellRenderer(const CellRenderer&) = delete;
    CellRenderer& operator=(const CellRenderer&) = delete;

    // Draws a whole frame, black where no cell lands; the window shows it after show().
    virtual void draw(const std::vector<BatchedCell>& cells) = 0;
    virtual void show();
    // The frame drawn last as show() shows it, for tests and benchmarks that look at it.
    virtual sf::Image capture() const;
    // Where the window shows the picture (in window pixels) and the window's size, told when
    // the way is taken and whenever the window changes.
    virtual void place(const sf::IntRect& box, sf::Vector2u windowSize);
    // Puts back what the window lost of the frame shown last, when another window moved off it.
    virtual void repaintExposed();
    // Waits until the frame shown last is on the screen, for benchmarks that time whole frames.
    virtual void waitUntilShown();
    // "quads", "composed" or "shared image".
    virtual const char* getName() const = 0;

    // What the last draw issued: draw calls (or puts of a picture), and quads (or pictures).
    int getDrawCallCount() const { return m_drawCalls; }
    int getQuadCount() const { return m_quads; }

protected:
    void recordDrawn(int drawCalls, int quads) {
        m_drawCalls = drawCalls;
        m_quads = quads;
    }
    sf::RenderWindow& getWindow() const { return m_window; }

private:
    sf::RenderWindow& m_window;
    int m_drawCalls = 0;
    int m_quads = 0;
};

} // namespace mv

#endif
