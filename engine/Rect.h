#ifndef MORVANE_RECT_H
#define MORVANE_RECT_H

#include "Vec2.h"

namespace mv {

class Object;

// An axis-aligned box in world cells. Object boxes are stored relative to the object's position.
class Rect {
public:
    Rect(Vec2 topLeft = Vec2(), float width = 0, float height = 0);

    Vec2 getTopLeft() const;
    void setTopLeft(Vec2 topLeft);
    float getWidth() const;
    void setWidth(float width);
    float getHeight() const;
    void setHeight(float height);

private:
    Vec2 m_topLeft;
    float m_width;
    float m_height;
};

// Closed-interval overlap: boxes sharing only an edge or a corner overlap, and a NaN corner
// overlaps nothing. Symmetric in its arguments.
bool rectsOverlap(const Rect& a, const Rect& b);

// The object's relative box moved into world coordinates at the given position.
Rect rectAtPosition(const Object* object, Vec2 position);

} // namespace mv

#endif
