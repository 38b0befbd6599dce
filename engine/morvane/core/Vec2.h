#ifndef MORVANE_VEC2_H
#define MORVANE_VEC2_H

namespace mv {

// A position, direction or velocity in world cells; y grows downward.
class Vec2 {
public:
    Vec2(float x = 0, float y = 0) : m_x(x), m_y(y) {}

    float getX() const { return m_x; }
    void setX(float x) { m_x = x; }
    float getY() const { return m_y; }
    void setY(float y) { m_y = y; }

    float getLength() const;
    // Leaves a zero vector unchanged, so callers need no special case.
    void normalize();
    float dot(const Vec2& other) const { return m_x * other.m_x + m_y * other.m_y; }
    // The length of the difference: how far the other point is from this one.
    float distance(const Vec2& other) const;

    Vec2 operator+(const Vec2& other) const { return Vec2(m_x + other.m_x, m_y + other.m_y); }
    Vec2 operator-(const Vec2& other) const { return Vec2(m_x - other.m_x, m_y - other.m_y); }
    Vec2 operator-() const { return Vec2(-m_x, -m_y); }
    Vec2 operator*(float factor) const { return Vec2(m_x * factor, m_y * factor); }
    Vec2& operator+=(const Vec2& other) { return *this = *this + other; }
    Vec2& operator-=(const Vec2& other) { return *this = *this - other; }
    // Component-wise float equality: a NaN component makes a vector unequal to everything.
    bool operator==(const Vec2& other) const { return m_x == other.m_x && m_y == other.m_y; }
    bool operator!=(const Vec2& other) const { return !(*this == other); }

private:
    float m_x;
    float m_y;
};

} // namespace mv

#endif
