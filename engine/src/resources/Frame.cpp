/*
 * Holds one picture as a flat run of characters, row after row, and draws it centred on a
 * position. The text is a heap array the frame owns, without a closing zero, so its length is kept
 * beside it; copies allocate their own array and moves take over the other's. Width and height are
 * not checked against the text.
 */
#include <morvane/resources/Frame.h>

#include <morvane/core/LogManager.h>
#include <morvane/display/DisplayManager.h>

#include <cstring>
#include <string>
#include <utility>

namespace mv {

Frame::Frame() : m_width(0), m_height(0), m_text(nullptr), m_length(0) {}

Frame::Frame(int width, int height, std::string frameText) : m_width(width), m_height(height), m_text(nullptr), m_length(0) {
    assignText(frameText.data(), frameText.size());
}

Frame::Frame(const Frame& other) : m_width(other.m_width), m_height(other.m_height), m_text(nullptr), m_length(0) {
    assignText(other.m_text, other.m_length);
}

Frame::Frame(Frame&& other) noexcept
    : m_width(other.m_width), m_height(other.m_height), m_text(other.m_text), m_length(other.m_length) {
    // The emptied source then deletes null in its destructor, not the array that now belongs here.
    other.m_text = nullptr;
    other.m_length = 0;
}

Frame& Frame::operator=(const Frame& other) {
    if (this != &other) {
        m_width = other.m_width;
        m_height = other.m_height;
        assignText(other.m_text, other.m_length);
    }
    return *this;
}

Frame& Frame::operator=(Frame&& other) noexcept {
    // Without this test a self-move would free the very text it is about to take.
    if (this != &other) {
        delete[] m_text;
        m_width = other.m_width;
        m_height = other.m_height;
        m_text = std::exchange(other.m_text, nullptr);
        m_length = std::exchange(other.m_length, 0);
    }
    return *this;
}

Frame::~Frame() { delete[] m_text; }

// Copies before it frees, so a failed allocation leaves the old text in place. An empty text is
// stored as null.
void Frame::assignText(const char* text, std::size_t length) {
    char* copy = length > 0 ? new char[length] : nullptr;
    if (copy)
        std::memcpy(copy, text, length);
    delete[] m_text;
    m_text = copy;
    m_length = length;
}

int Frame::getWidth() const { return m_width; }
void Frame::setWidth(int width) { m_width = width; }
int Frame::getHeight() const { return m_height; }
void Frame::setHeight(int height) { m_height = height; }
std::string Frame::getText() const { return std::string(m_text ? m_text : "", m_length); }
void Frame::setText(std::string frameText) { assignText(frameText.data(), frameText.size()); }

int Frame::draw(Vec2 position, int color) const {
    if (m_length == 0) {
        LogManager::getInstance().logMessage("Frame::draw - Error: Frame string is empty.");
        return -1;
    }
    DisplayManager& display = DisplayManager::getInstance();
    // A width of 5 gives an offset of 2 and columns -2 to 2; a width of 4 gives -2 to 1.
    const int xOffset = m_width / 2;
    const int yOffset = m_height / 2;
    // A text shorter than the frame (a short line in its file) simply ends the picture early.
    const long long textLength = static_cast<long long>(m_length);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            // In a frame 5 wide, row 2 and column 3 give index 13.
            const long long index = static_cast<long long>(y) * m_width + x;
            if (index >= textLength)
                return 0;
            const Vec2 cell(position.getX() + static_cast<float>(x - xOffset),
                            position.getY() + static_cast<float>(y - yOffset));
            display.drawChar(cell, m_text[static_cast<std::size_t>(index)], color);
        }
    }
    return 0;
}

} // namespace mv
