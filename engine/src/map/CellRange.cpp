#include "map/CellRange.h"

#include <cmath>

namespace mv {

namespace {

// Converts a cell number worked out in floating point, clamped into [-1, size] first so that a
// huge or infinite coordinate stays a valid int.
int clampedCell(double cell, int size) {
    if (cell < -1.0)
        return -1;
    if (cell > static_cast<double>(size))
        return size;
    return static_cast<int>(cell);
}

// The cells [low, high] of one axis of `size` cells that the span [start, end] meets.
void axisUnderSpan(double start, double end, int size, int& low, int& high) {
    if (!std::isfinite(start) || !std::isfinite(end) || end < start) {
        low = 0;
        high = -1;
        return;
    }
    if (end == start) {
        low = high = clampedCell(std::floor(start + 0.5), size);
    } else {
        low = clampedCell(std::floor(start - 0.5) + 1.0, size);
        high = clampedCell(std::ceil(end + 0.5) - 1.0, size);
    }
    if (low < 0)
        low = 0;
    if (high > size - 1)
        high = size - 1;
}

// The cells [low, high] whose drawn square, from c to c + 1 on the screen, shows in [start, end).
void axisInView(double start, double end, int size, int& low, int& high) {
    if (!std::isfinite(start) || !std::isfinite(end) || end <= start) {
        low = 0;
        high = -1;
        return;
    }
    low = clampedCell(std::floor(start - 1.0) + 1.0, size);
    high = clampedCell(std::ceil(end) - 1.0, size);
    if (low < 0)
        low = 0;
    if (high > size - 1)
        high = size - 1;
}

} // namespace

CellRange cellsUnderBox(Rect box, Vec2 origin, int width, int height) {
    CellRange range{};
    const double left = static_cast<double>(box.getTopLeft().getX()) - origin.getX();
    const double top = static_cast<double>(box.getTopLeft().getY()) - origin.getY();
    axisUnderSpan(left, left + box.getWidth(), width, range.left, range.right);
    axisUnderSpan(top, top + box.getHeight(), height, range.top, range.bottom);
    return range;
}

CellRange cellsInView(Vec2 origin, Rect view, int width, int height) {
    CellRange range{};
    const double left = static_cast<double>(view.getTopLeft().getX()) - origin.getX();
    const double top = static_cast<double>(view.getTopLeft().getY()) - origin.getY();
    axisInView(left, left + view.getWidth(), width, range.left, range.right);
    axisInView(top, top + view.getHeight(), height, range.top, range.bottom);
    return range;
}

} // namespace mv
