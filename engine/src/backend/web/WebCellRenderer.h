#ifndef MORVANE_BACKEND_WEB_WEBCELLRENDERER_H
#define MORVANE_BACKEND_WEB_WEBCELLRENDERER_H

#include "backend/CellFrame.h"
#include "backend/CellGeometry.h"
#include "backend/web/WebGlyphAtlas.h"
#include "backend/web/WebInkGrid.h"
#include "backend/web/WebLetterbox.h"

#include <cstdint>
#include <vector>

namespace mv {

// Draws a frame of cells with WebGL: every cell, in the frame's order, as one quad that paints
// its opaque black background and its glyph's ink over it, from one texture of glyphs, so that a
// whole screen is a few draw calls and a later cell still covers an earlier one. A background
// that would paint black over black is left out.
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
    // as large as the geometry says, in picture pixels; its position is in cells.
    void draw(const CellFrame& frame, const WebGlyphAtlas& atlas, const WebLetterbox& letterbox,
              const CellGeometry& cells);

private:
    // Edges in device pixels from the picture's corner, or in texels for a glyph.
    struct Box {
        float left;
        float top;
        float right;
        float bottom;
    };

    // A cell's quad: the area it covers, its background, its glyph's texels, and the offset from
    // a pixel to the texel that shows there.
    struct Quad {
        Box area;
        Box background;
        Box glyph;
        float texelX;
        float texelY;
    };

    struct Vertex {
        float x;
        float y;
        float u;
        float v;
        float glyph[4];
        float background[4];
        std::uint8_t color[4];
    };

    void addQuad(const Quad& quad, const std::uint8_t* color);
    void flush();

    unsigned int m_program;
    unsigned int m_vertexBuffer;
    unsigned int m_indexBuffer;
    int m_scaleLocation;
    int m_atlasLocation;
    int m_texelSizeLocation;
    std::vector<Vertex> m_vertices;
    WebInkGrid m_ink;
};

} // namespace mv

#endif
