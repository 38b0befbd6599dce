#ifndef MORVANE_VEC2_H
#define MORVANE_VEC2_H

namespace mv {

// A position, direction or velocity in world cells; y grows downward.
class Vec2 {
public:
    Vec2(float x = 0, float y = 0);

    float getX() const;
    void setX(float x);
    float getY() const;
    void setY(float y);

    float getLength() const;
    // Leaves a zero vector unchanged, so callers need no special case.
    void normalize();

    Vec2 operator+(const Vec2& other) const;
    Vec2 operator*(float factor) const;
    // Component-wise float equality: a NaN component makes a vector unequal to everything.
    bool operator==(const Vec2& other) const;
    bool operator!=(const Vec2& other) const;

private:
    float m_x;
    float m_y;
};

} // namespace mv

#endif
