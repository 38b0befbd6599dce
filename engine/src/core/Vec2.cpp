/*
 * Computes lengths by Pythagoras; normalize leaves a vector of zero length as it is, avoiding
 * division by zero.
 */
#include <morvane/core/Vec2.h>

#include <cmath>

namespace mv {

float Vec2::getLength() const { return std::sqrt(m_x * m_x + m_y * m_y); }

float Vec2::distance(const Vec2& other) const { return (*this - other).getLength(); }

void Vec2::normalize() {
    const float length = getLength();
    if (length > 0) {
        m_x /= length;
        m_y /= length;
    }
}

} // namespace mv
