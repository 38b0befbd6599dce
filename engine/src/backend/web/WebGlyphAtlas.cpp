#include "backend/web/WebGlyphAtlas.h"

#include <GLES2/gl2.h>
#include <emscripten/emscripten.h>

namespace mv {

namespace {

constexpr const char* FONT_FAMILY = "MorvaneGameFont";
// Wide enough for every glyph on one or two rows at the sizes screens have.
constexpr int ATLAS_WIDTH = 1024;
constexpr int FIRST_PRINTABLE = 33;
constexpr int LAST_PRINTABLE = 126;
constexpr int GLYPH_FIELDS = 6;

// A font's bytes as a FontFace in the page's font set: 0 while the page reads it, -1 when it
// cannot.
EM_JS(int, morvaneWebLoadFontBytes, (const unsigned char* bytes, int size, const char* family), {
    try {
        var face = new FontFace(UTF8ToString(family), HEAPU8.slice(bytes, bytes + size));
        document.fonts.add(face);
        Module.morvaneFontFace = face;
        face.load().catch(function() {});
        return 0;
    } catch (error) {
        return -1;
    }
});

// 1 when the font can draw, 0 while it loads, -1 when it failed (or none was given).
EM_JS(int, morvaneWebFontStatus, (), {
    var face = Module.morvaneFontFace;
    if (!face)
        return -1;
    return face.status == "loaded" ? 1 : face.status == "error" ? -1 : 0;
});

// Draws the printable characters in white into a canvas of the given width, packed in rows,
// and writes each one's quad (offset from the cell's origin, size, place in the canvas) into
// `fields`; returns the canvas's height. The canvas is kept for morvaneWebCopyCoverage.
EM_JS(int, morvaneWebDrawGlyphs,
      (float characterPixels, const char* family, int width, int first, int last, int* fields), {
    var canvas = Module.morvaneGlyphCanvas || (Module.morvaneGlyphCanvas = document.createElement("canvas"));
    var font = "bold " + characterPixels + "px \"" + UTF8ToString(family) + "\", monospace";
    var context = canvas.getContext("2d", {willReadFrequently : true});
    context.font = font;
    // Room around the ink for the smoothing of its edges, which the measures leave out.
    var margin = 1;
    var x = 0;
    var y = 0;
    var rowHeight = 0;
    var places = [];
    for (var code = first; code <= last; ++code) {
        var metrics = context.measureText(String.fromCharCode(code));
        var left = Math.ceil(Math.max(0, metrics.actualBoundingBoxLeft)) + margin;
        var right = Math.ceil(Math.max(0, metrics.actualBoundingBoxRight)) + margin;
        var up = Math.ceil(Math.max(0, metrics.actualBoundingBoxAscent)) + margin;
        var down = Math.ceil(Math.max(0, metrics.actualBoundingBoxDescent)) + margin;
        var glyphWidth = Math.min(left + right, width);
        if (x + glyphWidth > width) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        places.push([ x, y, left, up, glyphWidth, up + down ]);
        x += glyphWidth;
        rowHeight = Math.max(rowHeight, up + down);
    }
    var height = y + rowHeight;
    canvas.width = width;
    canvas.height = height;
    context.font = font;
    context.textBaseline = "alphabetic";
    context.fillStyle = "#ffffff";
    var base = characterPixels;
    for (var index = 0; index < places.length; ++index) {
        var place = places[index];
        context.fillText(String.fromCharCode(first + index), place[0] + place[2], place[1] + place[3]);
        var at = (fields >> 2) + index * 6;
        HEAP32[at] = -place[2];
        HEAP32[at + 1] = Math.round(base) - place[3];
        HEAP32[at + 2] = place[4];
        HEAP32[at + 3] = place[5];
        HEAP32[at + 4] = place[0];
        HEAP32[at + 5] = place[1];
    }
    return height;
});

// The kept canvas's alpha channel, one byte a pixel.
EM_JS(void, morvaneWebCopyCoverage, (unsigned char* coverage, int width, int height), {
    var pixels = Module.morvaneGlyphCanvas.getContext("2d").getImageData(0, 0, width, height).data;
    for (var index = 0, count = width * height; index < count; ++index)
        HEAPU8[coverage + index] = pixels[index * 4 + 3];
});

} // namespace

WebGlyphAtlas::WebGlyphAtlas() : m_glyphs(), m_coverage(), m_characterPixels(0), m_texture(0), m_width(0), m_height(0) {}

WebGlyphAtlas::~WebGlyphAtlas() = default;

int WebGlyphAtlas::loadFont(const unsigned char* bytes, std::size_t size) {
    return morvaneWebLoadFontBytes(bytes, static_cast<int>(size), FONT_FAMILY);
}

bool WebGlyphAtlas::isFontReady() const { return morvaneWebFontStatus() != 0; }

int WebGlyphAtlas::build(float characterPixels) {
    constexpr int count = LAST_PRINTABLE - FIRST_PRINTABLE + 1;
    int fields[count * GLYPH_FIELDS];
    const int height =
        morvaneWebDrawGlyphs(characterPixels, FONT_FAMILY, ATLAS_WIDTH, FIRST_PRINTABLE, LAST_PRINTABLE, fields);
    if (height <= 0)
        return -1;
    m_coverage.assign(static_cast<std::size_t>(ATLAS_WIDTH) * static_cast<std::size_t>(height), 0);
    morvaneWebCopyCoverage(m_coverage.data(), ATLAS_WIDTH, height);

    // Blanks, control bytes and bytes past ASCII draw only their background.
    for (Glyph& glyph : m_glyphs)
        glyph = Glyph{0, 0, 0, 0, 0, 0, false};
    for (int index = 0; index < count; ++index) {
        const int* field = fields + index * GLYPH_FIELDS;
        m_glyphs[static_cast<std::size_t>(FIRST_PRINTABLE + index)] =
            Glyph{field[0], field[1], field[2], field[3], field[4], field[5], true};
    }

    while (glGetError() != GL_NO_ERROR) {
    }
    if (m_texture == 0)
        glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, ATLAS_WIDTH, height, 0, GL_ALPHA, GL_UNSIGNED_BYTE, m_coverage.data());
    // Quads land on whole device pixels, one texel to a pixel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    std::vector<std::uint8_t>().swap(m_coverage);

    m_width = ATLAS_WIDTH;
    m_height = height;
    m_characterPixels = characterPixels;
    return glGetError() == GL_NO_ERROR ? 0 : -1;
}

void WebGlyphAtlas::release() {
    if (m_texture != 0)
        glDeleteTextures(1, &m_texture);
    abandon();
}

void WebGlyphAtlas::abandon() {
    m_texture = 0;
    m_width = 0;
    m_height = 0;
    m_characterPixels = 0;
}

} // namespace mv
