/*
 * Draws a line of text centred in the current view, one cell per character, and reports the view's
 * height in rows.
 */
#include "ScreenText.h"

#include <morvane/display/DisplayManager.h>
#include <morvane/world/WorldManager.h>

void drawCentredText(int row, const std::string& text, int color) {
    const mv::Rect view = mv::WorldManager::getInstance().getViewRect();
    // Both halves are cut to whole cells: 5 characters in a view 80 wide at x = 0 start at 40 - 2
    // = 38.
    const float left = view.getTopLeft().getX() + static_cast<float>(static_cast<int>(view.getWidth()) / 2)
                       - static_cast<float>(text.size() / 2);
    const float y = view.getTopLeft().getY() + static_cast<float>(row);
    mv::DisplayManager& display = mv::DisplayManager::getInstance();
    for (std::size_t i = 0; i < text.size(); ++i)
        display.drawChar(mv::Vec2(left + static_cast<float>(i), y), text[i], color);
}

int screenRows() { return static_cast<int>(mv::WorldManager::getInstance().getViewRect().getHeight()); }
