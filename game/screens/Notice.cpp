#include "screens/Notice.h"

#include "screens/ScreenText.h"

#include <morvane/core/Color.h>
#include <morvane/display/DisplayManager.h>

#include <string>

// Room for a whole row from the start, so that showing a notice in the middle of play allocates
// nothing.
Notice::Notice() : m_color(mv::WHITE), m_stepsLeft(0) { m_text.reserve(mv::WINDOW_COLUMNS); }

void Notice::show(const std::string& text, int color, int steps) {
    m_text = text;
    m_color = color;
    m_stepsLeft = steps;
}

void Notice::step() {
    if (m_stepsLeft > 0)
        --m_stepsLeft;
}

void Notice::draw(int row) const {
    if (isShown())
        drawCentredText(row, m_text, m_color);
}

std::string Notice::getText() const { return isShown() ? m_text : std::string(); }
