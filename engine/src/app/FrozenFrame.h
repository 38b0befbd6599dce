#ifndef MORVANE_APP_FROZENFRAME_H
#define MORVANE_APP_FROZENFRAME_H

#include <morvane/display/DrawnCell.h>

#include <string>
#include <vector>

namespace mv {

// The text of the banner drawn while the world is paused.
const std::string PAUSED_TEXT = "Paused";

// The world's picture held still while it is paused: drawn once more, as it stood, and then
// repainted from the kept cells every frame, so that no object's drawing (animations, or
// whatever else an object does while it draws) moves on.
class FrozenFrame {
public:
    // The first time, draws the world and keeps every cell it draws; later, repaints the kept
    // cells. Then the banner: one screen row cleared to black from edge to edge, with PAUSED_TEXT
    // and the hint centred on it.
    void draw();
    // Forgets the picture: the next draw takes a new one.
    void clear();

    // The banner's screen row (a row off the screen, the default, means the middle one) and the
    // hint shown after PAUSED_TEXT, such as how to resume (null or "" for none).
    void setBanner(int row, const char* hint);

private:
    static void keepCell(void* frozenFrame, const DrawnCell& cell);
    void capture();
    void drawBanner() const;

    std::vector<DrawnCell> m_cells;
    bool m_captured = false;
    int m_bannerRow = -1;
    std::string m_bannerText = PAUSED_TEXT;
    // Whoever recorded the cells before the capture, still told of each.
    void* m_recorder = nullptr;
    void (*m_recordCell)(void* recorder, const DrawnCell& cell) = nullptr;
};

} // namespace mv

#endif
