#include "Rect.h"

#include "Object.h"

namespace mv {

Rect::Rect(Vec2 topLeft, float width, float height)
    : m_topLeft(topLeft), m_width(width), m_height(height) {}

Vec2 Rect::getTopLeft() const { return m_topLeft; }
void Rect::setTopLeft(Vec2 topLeft) { m_topLeft = topLeft; }
float Rect::getWidth() const { return m_width; }
void Rect::setWidth(float width) { m_width = width; }
float Rect::getHeight() const { return m_height; }
void Rect::setHeight(float height) { m_height = height; }

namespace {

// Written as the two one-sided tests, so that any NaN makes the whole test false.
bool intervalsOverlap(float aStart, float aEnd, float bStart, float bEnd) {
    return (bStart <= aStart && aStart <= bEnd) || (aStart <= bStart && bStart <= aEnd);
}

} // namespace

bool rectsOverlap(const Rect& a, const Rect& b) {
    const float aLeft = a.getTopLeft().getX();
    const float aTop = a.getTopLeft().getY();
    const float bLeft = b.getTopLeft().getX();
    const float bTop = b.getTopLeft().getY();
    return intervalsOverlap(aLeft, aLeft + a.getWidth(), bLeft, bLeft + b.getWidth())
        && intervalsOverlap(aTop, aTop + a.getHeight(), bTop, bTop + b.getHeight());
}

Rect rectAtPosition(const Object* object, Vec2 position) {
    Rect box = object->getBounds();
    box.setTopLeft(box.getTopLeft() + position);
    return box;
}

} // namespace mv
