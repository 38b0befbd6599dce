/*
 * Turns a frame into vertices on the CPU and hands them to WebGL in batches, leaving it to the
 * fragment shader to decide, pixel by pixel, what is ink, what is background and what stays as it
 * was. create() makes the program and buffers once for a context, and until it has, draw() only
 * clears. For each frame draw() sets the GL state, measures the cells, asks the ink grid which
 * backgrounds matter and passes quads to addQuad(); flush() sends them off whenever a batch fills,
 * and once more at the end. flush() relies on the program and buffers draw() has bound.
 */
#include "backend/web/WebCellRenderer.h"

#include <morvane/core/Color.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace mv {

namespace {

// 16-bit indices reach 65,536 vertices: four a quad.
constexpr int QUADS_PER_BATCH = 16384;
// The attribute locations 0 to 4 that create() binds and flush() points into the vertices; the
// three must change together.
constexpr unsigned int ATTRIBUTES = 5;

constexpr std::uint8_t COLORS[8][4] = {
    {0, 0, 0, 255},   {255, 0, 0, 255},   {0, 255, 0, 255},   {255, 255, 0, 255},
    {0, 0, 255, 255}, {255, 0, 255, 255}, {0, 255, 255, 255}, {255, 255, 255, 255},
};

// Colours outside the table, CUSTOM among them, are drawn white.
const std::uint8_t* colorOf(int color) { return color >= BLACK && color <= WHITE ? COLORS[color] : COLORS[WHITE]; }

// One quad a cell, over its background and its glyph together, so that a full screen costs half
// the triangles and shades each pixel of the cell once.
const char* const VERTEX_SHADER = R"(
attribute vec2 position;
attribute vec2 texel;
attribute vec4 glyphBox;
attribute vec4 backgroundBox;
attribute vec4 color;
uniform vec2 scale;
varying vec2 pixel;
varying vec2 atlasTexel;
varying vec4 glyphTexels;
varying vec4 background;
varying vec4 inkColor;
void main() {
    gl_Position = vec4(position * scale + vec2(-1.0, 1.0), 0.0, 1.0);
    pixel = position;
    atlasTexel = texel;
    glyphTexels = glyphBox;
    background = backgroundBox;
    inkColor = color;
}
)";

// Inside the background the cell is opaque: its ink over black. Outside it, only the glyph's
// ink is drawn, over what lies there. Boxes hold their top-left corner and lie up to the
// bottom-right one, as the rasteriser fills a rectangle's pixels.
const char* const FRAGMENT_SHADER = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D atlas;
uniform vec2 texelSize;
varying vec2 pixel;
varying vec2 atlasTexel;
varying vec4 glyphTexels;
varying vec4 background;
varying vec4 inkColor;
float inside(vec2 at, vec4 box) {
    vec2 within = step(box.xy, at) * (1.0 - step(box.zw, at));
    return within.x * within.y;
}
void main() {
    float coverage = inside(atlasTexel, glyphTexels) * texture2D(atlas, atlasTexel * texelSize).a;
    float opaque = inside(pixel, background);
    gl_FragColor = vec4(inkColor.rgb * coverage, max(coverage, opaque));
}
)";

// Gives back 0 on failure, with the shader already deleted, so a caller has nothing of it left to
// free.
unsigned int compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

// Makes no GL call, so it can run before there is a context. A name of 0 stands for nothing held,
// and the 0 by 0 ink grid is sized by the first frame drawn.
WebCellRenderer::WebCellRenderer()
    : m_program(0), m_vertexBuffer(0), m_indexBuffer(0), m_scaleLocation(-1), m_atlasLocation(-1), m_texelSizeLocation(-1), m_vertices(),
      m_ink(0, 0) {}

// Deletes no GL object: that is left to destroy(), which needs the context current.
WebCellRenderer::~WebCellRenderer() = default;

int WebCellRenderer::create() {
    // Errors of earlier calls are not this one's.
    while (glGetError() != GL_NO_ERROR) {
    }
    const GLuint vertexShader = compile(GL_VERTEX_SHADER, VERTEX_SHADER);
    const GLuint fragmentShader = compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER);
    if (vertexShader == 0 || fragmentShader == 0) {
        // GL ignores a delete of 0, so there is no need to know which of the two failed.
        glDeleteShader(vertexShader);
        glDeleteShader(fragmentShader);
        return -1;
    }
    m_program = glCreateProgram();
    glAttachShader(m_program, vertexShader);
    glAttachShader(m_program, fragmentShader);
    // Locations take effect at the link, so they are bound before it.
    glBindAttribLocation(m_program, 0, "position");
    glBindAttribLocation(m_program, 1, "texel");
    glBindAttribLocation(m_program, 2, "glyphBox");
    glBindAttribLocation(m_program, 3, "backgroundBox");
    glBindAttribLocation(m_program, 4, "color");
    glLinkProgram(m_program);
    // The program keeps attached shaders alive; these deletes take effect when it lets go of them.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    GLint linked = GL_FALSE;
    glGetProgramiv(m_program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        destroy();
        return -1;
    }
    m_scaleLocation = glGetUniformLocation(m_program, "scale");
    m_atlasLocation = glGetUniformLocation(m_program, "atlas");
    m_texelSizeLocation = glGetUniformLocation(m_program, "texelSize");

    // Every batch's quads are numbered alike, so one index buffer serves them all.
    std::vector<std::uint16_t> indices(static_cast<std::size_t>(QUADS_PER_BATCH) * 6);
    for (int quad = 0; quad < QUADS_PER_BATCH; ++quad) {
        // The last quad starts at 16383 * 4 = 65532 and its fourth corner is 65535, the largest
        // index 16 bits hold.
        const auto first = static_cast<std::uint16_t>(quad * 4);
        std::uint16_t* at = indices.data() + static_cast<std::size_t>(quad) * 6;
        // Two triangles, 0 1 2 and 2 1 3, share the diagonal from the top right to the bottom
        // left, in the corner order of addQuad().
        at[0] = first;
        at[1] = static_cast<std::uint16_t>(first + 1);
        at[2] = static_cast<std::uint16_t>(first + 2);
        at[3] = static_cast<std::uint16_t>(first + 2);
        at[4] = static_cast<std::uint16_t>(first + 1);
        at[5] = static_cast<std::uint16_t>(first + 3);
    }
    glGenBuffers(1, &m_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m_vertexBuffer);
    // Room for a full batch, so that adding quads does not reallocate in the middle of a frame.
    m_vertices.reserve(static_cast<std::size_t>(QUADS_PER_BATCH) * 4);
    return glGetError() == GL_NO_ERROR ? 0 : -1;
}

void WebCellRenderer::destroy() {
    if (m_program != 0)
        glDeleteProgram(m_program);
    if (m_vertexBuffer != 0)
        glDeleteBuffers(1, &m_vertexBuffer);
    if (m_indexBuffer != 0)
        glDeleteBuffers(1, &m_indexBuffer);
    abandon();
}

void WebCellRenderer::abandon() {
    // With the program at 0, draw() stops after its clear. The uniform locations may go stale
    // here, since create() looks them up again.
    m_program = 0;
    m_vertexBuffer = 0;
    m_indexBuffer = 0;
}

void WebCellRenderer::draw(const CellFrame& frame, const WebGlyphAtlas& atlas, const WebLetterbox& letterbox,
                           const CellGeometry& cells) {
    // The scissor test limits glClear too, and would leave old pixels outside its rectangle.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, letterbox.getCanvasWidth(), letterbox.getCanvasHeight());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (m_program == 0 || !atlas.isBuilt() || frame.isEmpty())
        return;

    // Positions are device pixels from the picture's corner; GL counts rows from the bottom.
    const WebLetterbox::Box box = letterbox.getPictureBox();
    // In a canvas 600 high, a picture 500 high with its top at 40 starts 600 - 40 - 500 = 60 above
    // the bottom.
    glViewport(box.left, letterbox.getCanvasHeight() - box.top - box.height, box.width, box.height);
    glUseProgram(m_program);
    // Maps the picture to GL's -1 to 1: in a box 800 wide, x = 400 gives 400 * 2 / 800 - 1 = 0,
    // the middle. The height's factor is negative because y grows downwards here.
    glUniform2f(m_scaleLocation, 2.0f / static_cast<float>(box.width), -2.0f / static_cast<float>(box.height));
    glUniform1i(m_atlasLocation, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas.getTexture());
    glEnable(GL_BLEND);
    // The shader's colour is already multiplied by its coverage, hence GL_ONE. An alpha of 1
    // inside the background replaces what was there, and an alpha of 0 leaves it alone.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    for (GLuint attribute = 0; attribute < ATTRIBUTES; ++attribute)
        glEnableVertexAttribArray(attribute);
    glUniform2f(m_texelSizeLocation, 1.0f / static_cast<float>(atlas.getWidth()),
                1.0f / static_cast<float>(atlas.getHeight()));

    const float scaleX = letterbox.getScaleX();
    const float scaleY = letterbox.getScaleY();
    // The cells as the screen shows them, in device pixels.
    const CellGeometry shown(cells.getWidth() * scaleX, cells.getHeight() * scaleY);
    if (m_ink.getColumns() != frame.getColumns() || m_ink.getRows() != frame.getRows())
        m_ink = WebInkGrid(frame.getColumns(), frame.getRows());
    // The canvas has just been cleared to black, so no cell of it holds ink yet.
    m_ink.clear();
    m_vertices.clear();
    for (const FrameCell& cell : frame) {
        const float x = cells.getLeft(cell.x) * scaleX;
        const float y = cells.getTop(cell.y) * scaleY;
        const WebGlyphAtlas::Glyph& glyph = atlas.glyphOf(cell.character);
        // Asked before this cell marks its own ink, so only earlier cells count. Where none left
        // ink the canvas is still black and the background can be skipped. The box is one cell
        // wide and high, shifted by the background's offsets, so it can touch several cells of the
        // grid.
        const bool backgroundShows =
            !m_ink.isBlank(cell.x - CellGeometry::BACKGROUND_LEFT, cell.y + CellGeometry::BACKGROUND_DOWN,
                           cell.x + (1 - CellGeometry::BACKGROUND_LEFT), cell.y + (1 + CellGeometry::BACKGROUND_DOWN));
        if (!glyph.visible && !backgroundShows)
            continue;
        Quad quad;
        quad.background = Box{shown.getBackgroundLeft(x), shown.getBackgroundTop(y), 0, 0};
        quad.background.right = quad.background.left + shown.getWidth();
        quad.background.bottom = quad.background.top + shown.getHeight();
        quad.area = quad.background;
        // No point lies inside an empty box, so a cell without a visible glyph gets a coverage of
        // 0 whatever the texture holds.
        quad.glyph = Box{0, 0, 0, 0};
        quad.texelX = 0;
        quad.texelY = 0;
        if (glyph.visible) {
            // On whole device pixels, one texel to a pixel, so that the ink stays sharp.
            const float left = std::round(x) + static_cast<float>(glyph.offsetX);
            const float top = std::round(y) + static_cast<float>(glyph.offsetY);
            quad.glyph = Box{static_cast<float>(glyph.left), static_cast<float>(glyph.top),
                             static_cast<float>(glyph.left + glyph.width), static_cast<float>(glyph.top + glyph.height)};
            // With the glyph at texel 100 and its left edge on pixel 37 the offset is 63, and the
            // pixel centre 37.5 reads 100.5, the centre of its texel.
            quad.texelX = static_cast<float>(glyph.left) - left;
            quad.texelY = static_cast<float>(glyph.top) - top;
            const Box ink{left, top, left + static_cast<float>(glyph.width), top + static_cast<float>(glyph.height)};
            // One quad has to span both boxes. Its corners that lie in neither come out with no
            // colour and no alpha, so they change nothing.
            quad.area = backgroundShows ? Box{std::min(quad.area.left, ink.left), std::min(quad.area.top, ink.top),
                                              std::max(quad.area.right, ink.right),
                                              std::max(quad.area.bottom, ink.bottom)}
                                        : ink;
            // The whole glyph box is marked, in cells, and a later background does not unmark it.
            // Erring this way can only draw a needless background, not omit a needed one.
            m_ink.markInk(ink.left / shown.getWidth(), ink.top / shown.getHeight(), ink.right / shown.getWidth(),
                          ink.bottom / shown.getHeight());
        }
        addQuad(quad, colorOf(cell.color));
        // Checked after each quad, so a batch stops at exactly 65,536 vertices, the reach of the
        // indices.
        if (m_vertices.size() >= static_cast<std::size_t>(QUADS_PER_BATCH) * 4)
            flush();
    }
    flush();
    glDisable(GL_BLEND);
}

// Bit 0 of the corner picks left or right and bit 1 top or bottom: corner 2 is the bottom left.
// Both boxes and the colour are the same at all four corners, so interpolation leaves them
// constant, and only the position and texel vary over the quad.
void WebCellRenderer::addQuad(const Quad& quad, const std::uint8_t* color) {
    const float xs[2] = {quad.area.left, quad.area.right};
    const float ys[2] = {quad.area.top, quad.area.bottom};
    for (int corner = 0; corner < 4; ++corner) {
        const float x = xs[corner & 1];
        const float y = ys[corner >> 1];
        m_vertices.push_back(Vertex{x,
                                    y,
                                    x + quad.texelX,
                                    y + quad.texelY,
                                    {quad.glyph.left, quad.glyph.top, quad.glyph.right, quad.glyph.bottom},
                                    {quad.background.left, quad.background.top, quad.background.right,
                                     quad.background.bottom},
                                    {color[0], color[1], color[2], color[3]}});
    }
}

void WebCellRenderer::flush() {
    if (m_vertices.empty())
        return;
    // Replaces the buffer's whole store, so a batch drawn earlier keeps the data it was given.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)), m_vertices.data(),
                 GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, glyph)));
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, background)));
    // Normalised, so that a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    // Four vertices make six indices: 100 quads are 400 vertices and 600 indices, read from the
    // start of the shared index buffer.
    const auto quads = static_cast<GLsizei>(m_vertices.size() / 4);
    glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
    m_vertices.clear();
}

} // namespace mv
