/*
 * Places text relative to the world's view, not to the world's own origin.
 */
#include "screens/ScreenText.h"

#include <morvane/display/DisplayManager.h>
#include <morvane/world/WorldManager.h>

#include <string>

void drawCentredText(int row, const std::string& text, int color) {
    const mv::Rect view = mv::WorldManager::getInstance().getViewRect();
    // Both halves are whole numbers: 80 columns and 5 characters start the text at 40 - 2 = 38.
    const float left = view.getTopLeft().getX() + static_cast<float>(static_cast<int>(view.getWidth()) / 2)
                       - static_cast<float>(text.size() / 2);
    const float top = view.getTopLeft().getY() + static_cast<float>(row);
    mv::DisplayManager::getInstance().drawString(mv::Vec2(left, top), text, color);
}

int screenRows() { return static_cast<int>(mv::WorldManager::getInstance().getViewRect().getHeight()); }
