#ifndef MORVANE_TESTS_CAVECELLS_H
#define MORVANE_TESTS_CAVECELLS_H

#include <morvane/core/Random.h>
#include <morvane/map/CellMap.h>

#include <cstdint>
#include <string>
#include <vector>

// A cave as roguelikes grow them: random walls, smoothed a few times by the rule that a cell with
// five or more walls around it becomes a wall, the border walled. Wide open halls, narrow passages
// and pillars, so that sight and paths meet every kind of corner. True for a wall.
struct CaveCells {
    int width;
    int height;
    std::vector<bool> wall;

    CaveCells(int caveWidth, int caveHeight, std::uint64_t seed) : width(caveWidth), height(caveHeight), wall(cellCount()) {
        mv::Random random(seed);
        for (std::size_t i = 0; i < wall.size(); ++i)
            wall[i] = random.getInt(0, 99) < 45;
        for (int round = 0; round < 4; ++round) {
            std::vector<bool> next(wall.size());
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    int walls = 0;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx)
                            walls += isWall(x + dx, y + dy) ? 1 : 0;
                    next[at(x, y)] = walls >= 5;
                }
            wall.swap(next);
        }
        for (int x = 0; x < width; ++x)
            wall[at(x, 0)] = wall[at(x, height - 1)] = true;
        for (int y = 0; y < height; ++y)
            wall[at(0, y)] = wall[at(width - 1, y)] = true;
    }

    std::size_t cellCount() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height); }
    std::size_t at(int x, int y) const { return static_cast<std::size_t>(y) * width + x; }
    bool isWall(int x, int y) const { return x < 0 || y < 0 || x >= width || y >= height || wall[at(x, y)]; }

    // `count` floor cells drawn at random, as (x, y) pairs.
    std::vector<int> floorCells(int count, std::uint64_t seed) const {
        mv::Random random(seed);
        std::vector<int> cells;
        while (static_cast<int>(cells.size()) < 2 * count) {
            const int x = random.getInt(0, width - 1);
            const int y = random.getInt(0, height - 1);
            if (!isWall(x, y)) {
                cells.push_back(x);
                cells.push_back(y);
            }
        }
        return cells;
    }
};

// The cave as a map of the world: '#' for its walls, '.' for its floor.
inline mv::CellMap* cellMapOf(const CaveCells& cave) {
    mv::CellMap* map = new mv::CellMap(cave.width, cave.height);
    for (int y = 0; y < cave.height; ++y)
        for (int x = 0; x < cave.width; ++x) {
            const bool open = !cave.isWall(x, y);
            map->setCell(x, y, open ? '.' : '#', mv::WHITE, open, open);
        }
    return map;
}

// A map of the world from text whose walls are '#'.
inline mv::CellMap* cellMapOf(const std::string& text) {
    mv::CellMap* map = new mv::CellMap(0, 0);
    map->loadText(text, "#");
    return map;
}

#endif
