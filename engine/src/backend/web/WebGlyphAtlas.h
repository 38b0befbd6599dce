#ifndef MORVANE_BACKEND_WEB_WEBGLYPHATLAS_H
#define MORVANE_BACKEND_WEB_WEBGLYPHATLAS_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace mv {

// The font's glyphs drawn by the browser into one texture, at the size they appear on the
// screen, so that text is as sharp as the page's own at any window size and pixel ratio. The
// font comes from the game's files (the same file the desktop reads), handed to the page as a
// web font; a glyph is drawn bold, its baseline one character size below the cell's origin, as
// the desktop draws it.
class WebGlyphAtlas {
public:
    // Where a character's quad lies, in device pixels from the cell's origin, and what part of
    // the texture it shows (in texels).
    struct Glyph {
        int offsetX;
        int offsetY;
        int width;
        int height;
        int left;
        int top;
        bool visible;
    };

    WebGlyphAtlas();
    ~WebGlyphAtlas();
    WebGlyphAtlas(const WebGlyphAtlas&) = delete;
    WebGlyphAtlas& operator=(const WebGlyphAtlas&) = delete;

    // Hands a font's bytes to the page; -1 when they are not a font, in which case the page's
    // monospace font draws the glyphs.
    int loadFont(const unsigned char* bytes, std::size_t size);
    // False while the page is still reading the font.
    bool isFontReady() const;

    // Draws every glyph at the given character size in device pixels into the texture; -1 when
    // the page cannot draw them. Needs the GL context current.
    int build(float characterPixels);
    // Gives the texture back; needs the GL context current.
    void release();
    // Forgets the texture of a lost context, which went with it.
    void abandon();

    bool isBuilt() const { return m_texture != 0; }
    float getCharacterPixels() const { return m_characterPixels; }
    unsigned int getTexture() const { return m_texture; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    const Glyph& glyphOf(char character) const { return m_glyphs[static_cast<unsigned char>(character)]; }

private:
    std::array<Glyph, 256> m_glyphs;
    std::vector<std::uint8_t> m_coverage;
    float m_characterPixels;
    unsigned int m_texture;
    int m_width;
    int m_height;
};

} // namespace mv

#endif
