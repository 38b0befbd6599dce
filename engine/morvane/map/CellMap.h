#ifndef MORVANE_MAP_CELLMAP_H
#define MORVANE_MAP_CELLMAP_H

#include <morvane/core/Color.h>
#include <morvane/world/CellBarrier.h>
#include <morvane/world/Object.h>

#include <iosfwd>

namespace mv {

struct CellMapCells;

// A grid of cells, of any size, each with a character, a colour and two flags: walkable (things
// may stand on it, and paths go through it) and transparent (it lets sight through). It lives in
// the world as an object: created with new, owned by the world from then on, drawn in its layer
// (setLayer: put it behind the objects that walk on it). Its cell (x, y) lies at world position
// getPosition() + (x, y), where a one-character sprite at that position draws, and only the cells
// inside the view are drawn, so a map far bigger than the screen costs what the screen costs.
//
// Opt-in (setBlocking), its cells that are not walkable stop moves as a BLOCKING object would:
// a move whose box overlaps such a cell by more than an edge sends an EventCollision to the mover
// and then to the map, naming the map as the hit object and the cell (hasCell, getCellX,
// getCellY), and is refused when the mover is BLOCKING. The map itself is INTANGIBLE, so the
// collision search never finds it as an object.
class CellMap : public Object, public CellBarrier {
public:
    // Every cell a walkable, transparent space in white. A size below 0, or more cells than memory
    // allows, makes an empty map, with one log line.
    CellMap(int width, int height);
    ~CellMap() override;

    int getWidth() const;
    int getHeight() const;
    bool contains(int x, int y) const;

    // Each returns 0, or -1 with one log line for a cell outside the map.
    int setCell(int x, int y, char symbol, int color, bool walkable, bool transparent);
    int setSymbol(int x, int y, char symbol, int color);
    int setWalkable(int x, int y, bool walkable);
    int setTransparent(int x, int y, bool transparent);
    // Outside the map: a space, BLACK, neither walkable nor transparent.
    char getSymbol(int x, int y) const;
    int getColor(int x, int y) const;
    bool isWalkable(int x, int y) const;
    bool isTransparent(int x, int y) const;
    void fill(char symbol, int color, bool walkable, bool transparent);

    // Replaces the whole map by a text: one line a row, one character a cell, as wide as its
    // longest line (shorter lines end in walkable spaces). The characters in `walls` are neither
    // walkable nor transparent, every other one both; all are drawn in `color`. Lines may end in
    // "\r\n". 0, or -1 with one log line and the map unchanged for an empty text.
    int loadText(const std::string& text, const std::string& walls, int color = WHITE);
    // The same from a file, read whole and only from a regular file no larger than
    // MAX_MAP_FILE_BYTES. 0, or -1 with one log line and the map unchanged.
    int loadFile(const std::string& path, const std::string& walls, int color = WHITE);

    // Field of view from a cell by symmetric shadowcasting: a cell is visible when a line from the
    // centre of the origin reaches its centre past no cell that is not transparent, and it is, in
    // turn, visible from the origin's cell the other way. With a radius above 0 only cells closer
    // than the radius (dx*dx + dy*dy < radius*radius) are visible; 0 sees without limit. Cells
    // that are not transparent are visible themselves only with lightWalls. Each visible cell is
    // also remembered as seen. 0, or -1 with one log line (and nothing visible) for an origin
    // outside the map.
    int computeFov(int x, int y, int radius, bool lightWalls);
    bool isVisible(int x, int y) const;
    bool isSeen(int x, int y) const;
    void forgetSeen();

    // Fog of war: only visible cells are drawn in their colours, cells seen before in `seenColor`,
    // cells never seen not at all. Off at construction.
    void setFogOfWar(bool fog, int seenColor = BLUE);
    bool getFogOfWar() const { return m_fog; }

    // Whether the map's walls stop moves (see above). Off at construction.
    void setBlocking(bool blocking);
    bool isBlocking() const { return isBarrierActive(); }

    // Draws the cells inside the view.
    int draw() override;
    bool meetCells(Object* mover, Vec2 where) override;

    // For the path searches of this module.
    const CellMapCells& cells() const { return *m_cells; }

private:
    void placeBounds();

    CellMapCells* m_cells;
    bool m_fog;
    int m_seenColor;
};

// Larger map files are refused unread.
constexpr long MAX_MAP_FILE_BYTES = 64L * 1024 * 1024;

} // namespace mv

#endif
