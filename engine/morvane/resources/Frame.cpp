/*
 * Holds one picture as a flat string with a width and a height, and draws it character by
 * character through DisplayManager. The three values are set separately and not checked against
 * each other, so draw relies on the text's real length to know where to stop.
 */
#include <morvane/resources/Frame.h>

#include <morvane/core/LogManager.h>
#include <morvane/display/DisplayManager.h>

namespace mv {

Frame::Frame() : m_width(0), m_height(0), m_frameText() {}

Frame::Frame(int width, int height, std::string frameText)
    : m_width(width), m_height(height), m_frameText(std::move(frameText)) {}

int Frame::getWidth() const { return m_width; }
void Frame::setWidth(int width) { m_width = width; }
int Frame::getHeight() const { return m_height; }
void Frame::setHeight(int height) { m_height = height; }
std::string Frame::getText() const { return m_frameText; }
void Frame::setText(std::string frameText) { m_frameText = std::move(frameText); }

int Frame::draw(Vec2 position, int color) const {
    if (m_frameText.empty()) {
        LogManager::getInstance().logMessage("Frame::draw - Error: Frame string is empty.");
        return -1;
    }
    DisplayManager& display = DisplayManager::getInstance();
    // Integer halves keep the picture on whole cells: a width of 5 spans columns -2 to +2 around
    // the position, while a width of 4 spans -2 to +1.
    const int xOffset = m_width / 2;
    const int yOffset = m_height / 2;
    // A text shorter than the frame (a short line in its file) simply ends the picture early.
    const long long textLength = static_cast<long long>(m_frameText.size());
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            // Widened before multiplying, so that a large width and height cannot overflow int.
            const long long index = static_cast<long long>(y) * m_width + x;
            if (index >= textLength)
                return 0;
            const Vec2 cell(position.getX() + static_cast<float>(x - xOffset),
                            position.getY() + static_cast<float>(y - yOffset));
            display.drawChar(cell, m_frameText[static_cast<std::size_t>(index)], color);
        }
    }
    return 0;
}

} // namespace mv
