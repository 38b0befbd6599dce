#ifndef MORVANE_BACKEND_WEB_WEBCELLRENDERER_H
#define MORVANE_BACKEND_WEB_WEBCELLRENDERER_H

#include "backend/CellFrame.h"
#include "backend/web/WebGlyphAtlas.h"
#include "backend/web/WebLetterbox.h"

#include <cstdint>
#include <vector>

namespace mv {

// Draws a frame of cells with WebGL: for every cell, in the frame's order, its opaque black
// background and then its glyph, all from one texture, so that a whole screen is a few draw
// calls and a later cell still covers an earlier one.
class WebCellRenderer {
public:
    WebCellRenderer();
    ~WebCellRenderer();
    WebCellRenderer(const WebCellRenderer&) = delete;
    WebCellRenderer& operator=(const WebCellRenderer&) = delete;

    // Compiles the shaders and makes the buffers in the current GL context; -1 when it cannot.
    int create();
    void destroy();
    // Forgets what a lost context took with it, deleting nothing.
    void abandon();

    // Clears the canvas to black and draws the frame into the letterbox's picture. A cell is
    // cellWidth by cellHeight picture pixels; its position is in cells.
    void draw(const CellFrame& frame, const WebGlyphAtlas& atlas, const WebLetterbox& letterbox, float cellWidth,
              float cellHeight);

private:
    struct Vertex {
        float x;
        float y;
        float u;
        float v;
        std::uint8_t color[4];
    };

    void addQuad(float left, float top, float width, float height, float u0, float v0, float u1, float v1,
                 const std::uint8_t* color);
    void flush();

    unsigned int m_program;
    unsigned int m_vertexBuffer;
    unsigned int m_indexBuffer;
    int m_scaleLocation;
    int m_atlasLocation;
    std::vector<Vertex> m_vertices;
};

} // namespace mv

#endif
