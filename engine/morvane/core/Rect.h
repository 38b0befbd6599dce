#ifndef MORVANE_RECT_H
#define MORVANE_RECT_H

#include <morvane/core/Vec2.h>

namespace mv {

// An axis-aligned box in world cells. Object boxes are stored relative to the object's position.
class Rect {
public:
    Rect(Vec2 topLeft = Vec2(), float width = 0, float height = 0)
        : m_topLeft(topLeft), m_width(width), m_height(height) {}

    Vec2 getTopLeft() const { return m_topLeft; }
    void setTopLeft(Vec2 topLeft) { m_topLeft = topLeft; }
    float getWidth() const { return m_width; }
    void setWidth(float width) { m_width = width; }
    float getHeight() const { return m_height; }
    void setHeight(float height) { m_height = height; }

private:
    Vec2 m_topLeft;
    float m_width;
    float m_height;
};

// Closed-interval overlap: boxes sharing only an edge or a corner overlap, and a NaN corner
// overlaps nothing. Symmetric in its arguments. Inline: collision search calls it for every pair.
inline bool rectsOverlap(const Rect& a, const Rect& b) {
    // Written as the two one-sided tests, so that any NaN makes the whole test false.
    auto intervalsOverlap = [](float aStart, float aEnd, float bStart, float bEnd) {
        return ((bStart <= aStart) & (aStart <= bEnd)) | ((aStart <= bStart) & (bStart <= aEnd));
    };
    const float aLeft = a.getTopLeft().getX();
    const float aTop = a.getTopLeft().getY();
    const float bLeft = b.getTopLeft().getX();
    const float bTop = b.getTopLeft().getY();
    return intervalsOverlap(aLeft, aLeft + a.getWidth(), bLeft, bLeft + b.getWidth())
         & intervalsOverlap(aTop, aTop + a.getHeight(), bTop, bTop + b.getHeight());
}

} // namespace mv

#endif
