/*
 * A two-component float vector whose operators return new values, while normalize and the setters
 * change it in place.
 */
#include "Vec2.h"

#include <cmath>

namespace mv {

Vec2::Vec2(float x, float y) : m_x(x), m_y(y) {}

float Vec2::getX() const { return m_x; }
void Vec2::setX(float x) { m_x = x; }
float Vec2::getY() const { return m_y; }
void Vec2::setY(float y) { m_y = y; }

float Vec2::getLength() const { return std::sqrt(m_x * m_x + m_y * m_y); }

void Vec2::normalize() {
    const float length = getLength();
    // Skips the zero vector, which would divide 0 by 0. (3, 4) has length 5 and becomes (0.6,
    // 0.8).
    if (length > 0) {
        m_x /= length;
        m_y /= length;
    }
}

Vec2 Vec2::operator+(const Vec2& other) const { return Vec2(m_x + other.m_x, m_y + other.m_y); }
Vec2 Vec2::operator*(float factor) const { return Vec2(m_x * factor, m_y * factor); }
// Compares exactly, with no tolerance for rounding.
bool Vec2::operator==(const Vec2& other) const { return m_x == other.m_x && m_y == other.m_y; }
bool Vec2::operator!=(const Vec2& other) const { return !(*this == other); }

} // namespace mv
