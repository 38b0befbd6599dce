#ifndef MORVANE_BACKEND_DESKTOP_PIXELRECT_H
#define MORVANE_BACKEND_DESKTOP_PIXELRECT_H

namespace mv {

// A rectangle in screen pixels, for the geometry the desktop back end works out on the processor
// (cells' backgrounds, glyph quads, what covers what). SFML's own rectangle names its members
// differently from one major version to the next; vertices are made from this one at the point
// of drawing.
struct PixelRect {
    PixelRect() = default;
    PixelRect(float leftEdge, float topEdge, float widthPixels, float heightPixels)
        : left(leftEdge), top(topEdge), width(widthPixels), height(heightPixels) {}

    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

inline bool operator==(const PixelRect& a, const PixelRect& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

} // namespace mv

#endif
