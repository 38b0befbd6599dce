#ifndef SHARKGAME_TESTS_DRAWNTEXT_H
#define SHARKGAME_TESTS_DRAWNTEXT_H

#include <morvane/display/DisplayManager.h>
#include <morvane/display/DrawnCell.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

// Records what is drawn while it lives, and reads it back as lines of text on the screen.
class DrawnText {
public:
    DrawnText() { mv::DisplayManager::getInstance().setCellRecorder(&m_cells); }
    ~DrawnText() { mv::DisplayManager::getInstance().setCellRecorder(nullptr); }
    DrawnText(const DrawnText&) = delete;
    DrawnText& operator=(const DrawnText&) = delete;

    const std::vector<mv::DrawnCell>& cells() const { return m_cells; }
    void clear() { m_cells.clear(); }

    // The row as a line of 160 characters; cells nothing was drawn in are dots.
    std::string row(int y) const {
        std::string line(160, '.');
        for (const mv::DrawnCell& cell : m_cells) {
            const int x = static_cast<int>(std::lround(cell.position.getX()));
            if (std::lround(cell.position.getY()) == y && x >= 0 && x < 160)
                line[static_cast<std::size_t>(x)] = cell.character;
        }
        return line;
    }

    // The colour of the first cell drawn on the row with the character, or -1.
    int colorOf(int y, char character) const {
        for (const mv::DrawnCell& cell : m_cells)
            if (std::lround(cell.position.getY()) == y && cell.character == character)
                return cell.color;
        return -1;
    }

    // Whether some row shows the text.
    bool shows(const std::string& text) const {
        for (int y = 0; y < 48; ++y)
            if (row(y).find(text) != std::string::npos)
                return true;
        return false;
    }

private:
    std::vector<mv::DrawnCell> m_cells;
};

#endif
