#ifndef MORVANE_MAP_CELLMAPCELLS_H
#define MORVANE_MAP_CELLMAPCELLS_H

#include <cstddef>
#include <vector>

namespace mv {

// What a CellMap holds, a row after another, read directly by the field of view and the paths.
struct CellMapCells {
    enum Flag : unsigned char {
        WALKABLE = 1,
        TRANSPARENT = 2,
        VISIBLE = 4,
        SEEN = 8,
    };

    // The most cells a map holds: cell numbers stay well inside an int.
    static constexpr std::size_t MAX_CELLS = std::size_t(1) << 28;

    // Every cell a walkable, transparent white space; false, leaving the cells as they were, when
    // the size is above MAX_CELLS or the memory cannot be had.
    bool resize(int newWidth, int newHeight);
    std::size_t at(int x, int y) const { return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    bool has(int x, int y, Flag flag) const { return contains(x, y) && (flags[at(x, y)] & flag) != 0; }

    int width = 0;
    int height = 0;
    // Counts changes of size and of walkable flags, so that what a path search worked out from
    // them is known to be out of date.
    unsigned long walkableChanges = 0;
    std::vector<char> symbols;
    std::vector<int> colors;
    std::vector<unsigned char> flags;
    // The box holding every cell the last field of view made visible (empty when right < left),
    // so that the next one clears only that.
    int visibleLeft = 0;
    int visibleTop = 0;
    int visibleRight = -1;
    int visibleBottom = -1;
};

// Makes no cell visible, clearing only the box the last field of view left.
void clearVisible(CellMapCells& cells);

// Clears the last field of view and works out a new one into the flags (see CellMap::computeFov);
// the origin is in the map.
void castShadows(CellMapCells& cells, int originX, int originY, int radius, bool lightWalls);

} // namespace mv

#endif
