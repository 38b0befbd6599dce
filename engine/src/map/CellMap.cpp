/*
 * Keeps a grid of cells as parallel arrays of symbols, colors and flags, and lets it be edited,
 * loaded from text, drawn and collided with. The constructor and loadText set the dimensions
 * through resize and then call placeBounds, so that the object's box matches the grid. computeFov
 * works out the visibility that draw consults when fog is on. meetCells reports the unwalkable
 * cells under a mover to both the mover and the map, and tells whether the move is refused.
 */
#include <morvane/map/CellMap.h>

#include <morvane/core/LogManager.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/world/EventCollision.h>
#include <morvane/world/WorldManager.h>

#include "core/RegularFile.h"
#include "map/CellMapCells.h"
#include "map/CellRange.h"

#include <new>
#include <string>
#include <vector>

namespace mv {

// Makes a blank map: spaces in WHITE, walkable and transparent, neither visible nor seen. On
// failure it returns false with the old cells and dimensions untouched.
bool CellMapCells::resize(int newWidth, int newHeight) {
    // A negative size turns into a huge unsigned count here, which is well defined; the sign tests
    // on the next line reject it before the count is used.
    const std::size_t count = static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight);
    if (newWidth < 0 || newHeight < 0 || count > MAX_CELLS)
        return false;
    try {
        // All three arrays are allocated before the first swap. If the third allocation throws,
        // the members still hold the old map, with arrays of equal length.
        std::vector<char> newSymbols(count, ' ');
        std::vector<int> newColors(count, WHITE);
        std::vector<unsigned char> newFlags(count, WALKABLE | TRANSPARENT);
        symbols.swap(newSymbols);
        colors.swap(newColors);
        flags.swap(newFlags);
    } catch (const std::bad_alloc&) {
        return false;
    }
    width = newWidth;
    height = newHeight;
    // The counter goes up with every edit that may alter walkability, here and in setCell,
    // setWalkable and fill, even when the value stays the same. setSymbol and setTransparent leave
    // it alone.
    ++walkableChanges;
    // No cell of the new map is visible, so the extent kept from the old one is dropped as well.
    visibleRight = visibleBottom = -1;
    return true;
}

namespace {

// Reading a map never meets more than one cell event per contact the world allows.
const int MAX_CELL_EVENTS = OBJECT_CAPACITY;

// Changes the one flag and keeps the others. The cast is there because the bit operators promote
// to int.
void setFlag(unsigned char& flags, unsigned char flag, bool on) {
    flags = static_cast<unsigned char>(on ? flags | flag : flags & ~flag);
}

} // namespace

CellMap::CellMap(int width, int height) : m_cells(new CellMapCells), m_fog(false), m_seenColor(BLUE) {
    setType("CellMap");
    setCollisionMode(INTANGIBLE);
    if (!m_cells->resize(width, height))
        LogManager::getInstance().logMessage("CellMap::CellMap(): A map of %d x %d cells cannot be made; it is empty.", width, height);
    placeBounds();
}

CellMap::~CellMap() { delete m_cells; }

// The box covers every cell, so the world draws the map whenever any of it is in view.
void CellMap::placeBounds() {
    // Cell centres lie on whole coordinates, so cell 0 reaches from -0.5 to 0.5 and a map 10 cells
    // wide from -0.5 to 9.5. It has to run again after each resize, or the box keeps the old size.
    setBounds(Rect(Vec2(-0.5f, -0.5f), static_cast<float>(m_cells->width), static_cast<float>(m_cells->height)));
}

int CellMap::getWidth() const { return m_cells->width; }
int CellMap::getHeight() const { return m_cells->height; }
bool CellMap::contains(int x, int y) const { return m_cells->contains(x, y); }

namespace {

int outside(const char* operation, int x, int y) {
    LogManager::getInstance().logMessage("CellMap::%s(): Cell (%d, %d) is outside the map.", operation, x, y);
    return -1;
}

} // namespace

// Replaces everything about the cell except whether it is visible or seen: those flags belong to
// the field of view and survive an edit.
int CellMap::setCell(int x, int y, char symbol, int color, bool walkable, bool transparent) {
    if (!m_cells->contains(x, y))
        return outside("setCell", x, y);
    const std::size_t at = m_cells->at(x, y);
    m_cells->symbols[at] = symbol;
    m_cells->colors[at] = color;
    setFlag(m_cells->flags[at], CellMapCells::WALKABLE, walkable);
    setFlag(m_cells->flags[at], CellMapCells::TRANSPARENT, transparent);
    ++m_cells->walkableChanges;
    return 0;
}

int CellMap::setSymbol(int x, int y, char symbol, int color) {
    if (!m_cells->contains(x, y))
        return outside("setSymbol", x, y);
    m_cells->symbols[m_cells->at(x, y)] = symbol;
    m_cells->colors[m_cells->at(x, y)] = color;
    return 0;
}

int CellMap::setWalkable(int x, int y, bool walkable) {
    if (!m_cells->contains(x, y))
        return outside("setWalkable", x, y);
    setFlag(m_cells->flags[m_cells->at(x, y)], CellMapCells::WALKABLE, walkable);
    ++m_cells->walkableChanges;
    return 0;
}

// What is visible does not change until computeFov runs again.
int CellMap::setTransparent(int x, int y, bool transparent) {
    if (!m_cells->contains(x, y))
        return outside("setTransparent", x, y);
    setFlag(m_cells->flags[m_cells->at(x, y)], CellMapCells::TRANSPARENT, transparent);
    return 0;
}

// Reading outside the map is no error and logs nothing, unlike the setters: the symbol is a space
// and the color BLACK.
char CellMap::getSymbol(int x, int y) const { return m_cells->contains(x, y) ? m_cells->symbols[m_cells->at(x, y)] : ' '; }
int CellMap::getColor(int x, int y) const { return m_cells->contains(x, y) ? m_cells->colors[m_cells->at(x, y)] : BLACK; }
bool CellMap::isWalkable(int x, int y) const { return m_cells->has(x, y, CellMapCells::WALKABLE); }
bool CellMap::isTransparent(int x, int y) const { return m_cells->has(x, y, CellMapCells::TRANSPARENT); }
bool CellMap::isVisible(int x, int y) const { return m_cells->has(x, y, CellMapCells::VISIBLE); }
bool CellMap::isSeen(int x, int y) const { return m_cells->has(x, y, CellMapCells::SEEN); }

void CellMap::fill(char symbol, int color, bool walkable, bool transparent) {
    unsigned char flags = 0;
    setFlag(flags, CellMapCells::WALKABLE, walkable);
    setFlag(flags, CellMapCells::TRANSPARENT, transparent);
    for (std::size_t i = 0; i < m_cells->flags.size(); ++i) {
        m_cells->symbols[i] = symbol;
        m_cells->colors[i] = color;
        // Masks out all but the two view flags before adding the new ones, so filling a map does
        // not make the player forget it.
        m_cells->flags[i] = static_cast<unsigned char>((m_cells->flags[i] & (CellMapCells::VISIBLE | CellMapCells::SEEN)) | flags);
    }
    ++m_cells->walkableChanges;
}

// Makes one row of each line and is as wide as the longest line. Shorter lines are padded with the
// blank, walkable cells that resize leaves. Text without a cell or with too many is refused before
// the present map is touched.
int CellMap::loadText(const std::string& text, const std::string& walls, int color) {
    // Memory runs out only for maps of hundreds of millions of cells: said, never thrown.
    try {
        std::vector<std::string> lines;
        std::size_t start = 0;
        // A final newline adds no row: "ab\ncd\n" gives two. An empty line in between counts, so
        // "ab\n\ncd" gives three, the middle one blank.
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            std::size_t length = end - start;
            // Strips one carriage return, so that files with Windows line ends do not gain an
            // extra column.
            if (length > 0 && text[start + length - 1] == '\r')
                --length;
            lines.push_back(text.substr(start, length));
            start = end + 1;
        }
        std::size_t width = 0;
        for (const std::string& line : lines)
            width = line.size() > width ? line.size() : width;
        // Covers empty text as well as text of nothing but line ends. It also ensures that
        // lines.size() is not zero in the division below.
        if (width == 0) {
            LogManager::getInstance().logMessage("CellMap::loadText(): The text holds no cell.");
            return -1;
        }
        // Dividing instead of multiplying keeps the test from overflowing, and both sizes are
        // bounded before they are cast to int.
        if (lines.size() > CellMapCells::MAX_CELLS || width > CellMapCells::MAX_CELLS / lines.size() ||
            !m_cells->resize(static_cast<int>(width), static_cast<int>(lines.size()))) {
            LogManager::getInstance().logMessage("CellMap::loadText(): A map of %zu x %zu cells cannot be made.", width, lines.size());
            return -1;
        }
        // A table with one entry per byte value, so each cell needs a single lookup. The casts to
        // unsigned char matter because char may be signed and would give a negative index.
        bool wall[256] = {};
        for (char c : walls)
            wall[static_cast<unsigned char>(c)] = true;
        for (std::size_t y = 0; y < lines.size(); ++y)
            for (std::size_t x = 0; x < lines[y].size(); ++x) {
                // Rows lie one after another: in a map 5 wide, cell (2, 1) is at 1 * 5 + 2 = 7.
                const std::size_t at = y * width + x;
                const char symbol = lines[y][x];
                m_cells->symbols[at] = symbol;
                m_cells->flags[at] = wall[static_cast<unsigned char>(symbol)] ? 0 : CellMapCells::WALKABLE | CellMapCells::TRANSPARENT;
            }
        // Runs over the whole array, so the padding after short lines gets the color too.
        for (int& cellColor : m_cells->colors)
            cellColor = color;
        placeBounds();
        return 0;
    } catch (const std::bad_alloc&) {
        LogManager::getInstance().logMessage("CellMap::loadText(): Out of memory.");
        return -1;
    }
}

int CellMap::loadFile(const std::string& path, const std::string& walls, int color) {
    // Read whole, and only from a regular file: a FIFO would block the game, /dev/zero never end.
    std::vector<char> bytes;
    // A file that cannot be read returns here, before any cell has changed.
    if (readRegularFile(path.c_str(), static_cast<std::size_t>(MAX_MAP_FILE_BYTES), bytes) != 0) {
        LogManager::getInstance().logMessage("CellMap::loadFile(): Failed to read map file: %s", path.c_str());
        return -1;
    }
    return loadText(std::string(bytes.begin(), bytes.end()), walls, color);
}

int CellMap::computeFov(int x, int y, int radius, bool lightWalls) {
    // Memory runs out only for maps of hundreds of millions of cells: said, never thrown.
    try {
        if (!m_cells->contains(x, y)) {
            // Failing still has an effect: with no valid origin nothing counts as visible, so an
            // earlier view does not linger.
            clearVisible(*m_cells);
            LogManager::getInstance().logMessage("CellMap::computeFov(): Origin (%d, %d) is outside the map.", x, y);
            return -1;
        }
        // A negative radius is taken as 0.
        castShadows(*m_cells, x, y, radius < 0 ? 0 : radius, lightWalls);
        return 0;
    } catch (const std::bad_alloc&) {
        LogManager::getInstance().logMessage("CellMap::computeFov(): Out of memory.");
        return -1;
    }
}

// Cells visible at the moment keep that flag, so under fog draw still shows them in their own
// color.
void CellMap::forgetSeen() {
    for (unsigned char& flags : m_cells->flags)
        flags = static_cast<unsigned char>(flags & ~CellMapCells::SEEN);
}

void CellMap::setFogOfWar(bool fog, int seenColor) {
    m_fog = fog;
    m_seenColor = seenColor;
}

void CellMap::setBlocking(bool blocking) { setBarrierActive(blocking); }

int CellMap::draw() {
    const CellRange range = cellsInView(getPosition(), WorldManager::getInstance().getViewRect(), m_cells->width, m_cells->height);
    DisplayManager& display = DisplayManager::getInstance();
    const Vec2 origin = getPosition();
    for (int y = range.top; y <= range.bottom; ++y)
        for (int x = range.left; x <= range.right; ++x) {
            const std::size_t at = m_cells->at(x, y);
            int color = m_cells->colors[at];
            // Under fog a visible cell keeps its own color, one seen earlier is drawn in
            // m_seenColor, and one never seen is skipped. Without fog the flags are not consulted.
            if (m_fog) {
                const unsigned char flags = m_cells->flags[at];
                if ((flags & CellMapCells::VISIBLE) == 0) {
                    if ((flags & CellMapCells::SEEN) == 0)
                        continue;
                    color = m_seenColor;
                }
            }
            display.drawChar(origin + Vec2(static_cast<float>(x), static_cast<float>(y)), m_cells->symbols[at], color);
        }
    return 0;
}

// Walks the cells under the mover's box at the new place and returns true when the move is
// refused. Walkable cells are passed over. Each other cell sends one collision to the mover first
// and then to the map, even when neither blocks. One refusal is enough, and later cells cannot
// take it back.
bool CellMap::meetCells(Object* mover, Vec2 where) {
    const CellRange range = cellsUnderBox(rectAtPosition(mover, where) , getPosition(), m_cells->width, m_cells->height);
    bool refused = false;
    int events = 0;
    EventCollision collision(mover, this, where);
    for (int y = range.top; y <= range.bottom; ++y)
        for (int x = range.left; x <= range.right; ++x) {
            // The flags are read afresh for each cell, so a handler that makes a later cell
            // walkable spares the mover that collision.
            if ((m_cells->flags[m_cells->at(x, y)] & CellMapCells::WALKABLE) != 0)
                continue;
            // As many as the world gives a move against objects, the first in row order.
            if (events++ == MAX_CELL_EVENTS)
                return refused;
            // One event object serves all cells, and handlers get it by a pointer they can write
            // through; setting every field again keeps their changes from carrying over.
            collision.setMovingObject(mover);
            collision.setHitObject(this);
            collision.setPosition(where);
            // The cell's box is one unit wide around its centre: for a map at (10, 5), cell (3, 2)
            // is centred on (13, 7) and its box starts at (12.5, 6.5).
            const Vec2 centre = getPosition() + Vec2(static_cast<float>(x), static_cast<float>(y));
            collision.setCell(x, y, Rect(centre - Vec2(0.5f, 0.5f), 1, 1));
            mover->handleEvent(&collision);
            handleEvent(&collision);
            // Read after both handlers, which may have let the mover through. A handler that
            // reshapes the map (loadText) ends the walk over its cells.
            if (mover->getCollisionMode() == BLOCKING && isBlocking())
                refused = true;
            // The far corner stands for the whole range: if it is still inside the map, so is
            // every cell yet to be walked.
            if (!m_cells->contains(range.right, range.bottom))
                return refused;
        }
    return refused;
}

} // namespace mv
