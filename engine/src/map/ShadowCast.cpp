// Symmetric shadowcasting (Albert Ford's formulation): each quadrant is swept row by row away from
// the origin; a row is the set of cells at one depth between two slopes, walls narrow the slopes
// and split the row in two. Slopes are exact fractions, so that sight is the same both ways
// between any two floor cells however far apart; where a slope meets a row at a cell's corner, the
// row's first cell is taken and its last left, as libtcod's FOV_SYMMETRIC_SHADOWCAST does.

#include "map/CellMapCells.h"

#include <climits>
#include <cstdint>
#include <vector>

namespace mv {

namespace {

typedef std::int64_t Whole;

// A slope: numerator over a positive denominator.
struct Slope {
    Whole over;
    Whole under;
};

struct Row {
    int depth;
    Slope low;
    Slope high;
};

// The slope through the left edge of a column at a depth.
Slope edgeSlope(int depth, int column) { return Slope{2 * static_cast<Whole>(column) - 1, 2 * static_cast<Whole>(depth)}; }

Whole floorDivide(Whole a, Whole b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
Whole ceilDivide(Whole a, Whole b) { return -floorDivide(-a, b); }

// a / b rounded to the nearest whole number, b > 0; a half away from zero, or towards it.
Whole roundHalfAway(Whole a, Whole b) { return a >= 0 ? floorDivide(2 * a + b, 2 * b) : -floorDivide(-2 * a + b, 2 * b); }
Whole roundHalfToZero(Whole a, Whole b) { return a >= 0 ? ceilDivide(2 * a - b, 2 * b) : -ceilDivide(-2 * a - b, 2 * b); }

class Caster {
public:
    Caster(CellMapCells& cells, int originX, int originY, int radius, bool lightWalls)
        : m_cells(cells),
          m_originX(originX),
          m_originY(originY),
          m_radiusSquared(static_cast<long long>(radius) * radius),
          m_bounded(radius > 0),
          m_lightWalls(lightWalls) {}

    // Depth and column turn into map offsets by the quadrant's axes: the depth runs along
    // (depthX, depthY), the column along (columnX, columnY).
    void sweep(int depthX, int depthY, int columnX, int columnY) {
        m_depthX = depthX;
        m_depthY = depthY;
        m_columnX = columnX;
        m_columnY = columnY;
        m_rows.clear();
        m_rows.push_back(Row{1, Slope{-1, 1}, Slope{1, 1}});
        while (!m_rows.empty()) {
            Row row = m_rows.back();
            m_rows.pop_back();
            scan(row);
        }
    }

    void mark(int x, int y, bool wall) {
        if (wall && !m_lightWalls)
            return;
        if (m_bounded) {
            // In 64 bits: a radius or a map wider than 46,340 cells squares past an int.
            const long long dx = x - m_originX;
            const long long dy = y - m_originY;
            if (dx * dx + dy * dy >= m_radiusSquared)
                return;
        }
        m_cells.flags[m_cells.at(x, y)] |= CellMapCells::VISIBLE | CellMapCells::SEEN;
        if (x < m_left)
            m_left = x;
        if (x > m_right)
            m_right = x;
        if (y < m_top)
            m_top = y;
        if (y > m_bottom)
            m_bottom = y;
    }

    // The box of the cells marked, empty to begin with.
    int m_left = INT_MAX;
    int m_top = INT_MAX;
    int m_right = -1;
    int m_bottom = -1;

private:
    // One row, and the rows beyond it that it leads to on the same slopes, one after another;
    // the rows split off by walls wait on the stack.
    void scan(Row row) {
        for (;;) {
            const int depth = row.depth;
            // Beyond the radius nothing more can be visible.
            if (m_bounded && static_cast<long long>(depth) * depth >= m_radiusSquared)
                return;
            const int centreX = m_originX + depth * m_depthX;
            const int centreY = m_originY + depth * m_depthY;
            if (!m_cells.contains(centreX, centreY))
                return;
            const Whole highAtDepth = depth * row.high.over;
            const int columnMin = static_cast<int>(roundHalfAway(depth * row.low.over, row.low.under));
            const int columnMax = static_cast<int>(roundHalfToZero(highAtDepth, row.high.under));
            bool previousWall = false;
            for (int column = columnMin; column <= columnMax; ++column) {
                const int x = centreX + column * m_columnX;
                const int y = centreY + column * m_columnY;
                if (!m_cells.contains(x, y))
                    continue;
                const bool wall = (m_cells.flags[m_cells.at(x, y)] & CellMapCells::TRANSPARENT) == 0;
                // A floor cell shows when its centre lies between the slopes (the low one moves
                // up past walls as the row goes).
                if (wall || (column * row.low.under >= depth * row.low.over && column * row.high.under <= highAtDepth))
                    mark(x, y, wall);
                if (previousWall && !wall)
                    row.low = edgeSlope(depth, column);
                if (column != columnMin && !previousWall && wall)
                    m_rows.push_back(Row{depth + 1, row.low, edgeSlope(depth, column)});
                previousWall = wall;
            }
            if (previousWall)
                return;
            row.depth = depth + 1;
        }
    }

    CellMapCells& m_cells;
    const int m_originX;
    const int m_originY;
    const long long m_radiusSquared;
    const bool m_bounded;
    const bool m_lightWalls;
    int m_depthX = 0;
    int m_depthY = 0;
    int m_columnX = 0;
    int m_columnY = 0;
    std::vector<Row> m_rows;
};

} // namespace

void clearVisible(CellMapCells& cells) {
    for (int y = cells.visibleTop; y <= cells.visibleBottom; ++y)
        for (int x = cells.visibleLeft; x <= cells.visibleRight; ++x)
            cells.flags[cells.at(x, y)] &= static_cast<unsigned char>(~CellMapCells::VISIBLE);
    cells.visibleRight = cells.visibleBottom = -1;
}

void castShadows(CellMapCells& cells, int originX, int originY, int radius, bool lightWalls) {
    clearVisible(cells);

    Caster caster(cells, originX, originY, radius, lightWalls);
    const bool originWall = (cells.flags[cells.at(originX, originY)] & CellMapCells::TRANSPARENT) == 0;
    caster.mark(originX, originY, originWall);
    // Down, right, left and up from the origin: depth along y or x, columns across it.
    caster.sweep(0, 1, 1, 0);
    caster.sweep(1, 0, 0, 1);
    caster.sweep(-1, 0, 0, -1);
    caster.sweep(0, -1, -1, 0);

    cells.visibleLeft = caster.m_left;
    cells.visibleTop = caster.m_top;
    cells.visibleRight = caster.m_right;
    cells.visibleBottom = caster.m_bottom;
}

} // namespace mv
