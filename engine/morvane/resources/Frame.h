#ifndef MORVANE_FRAME_H
#define MORVANE_FRAME_H

#include <morvane/core/Vec2.h>

#include <cstddef>
#include <string>

namespace mv {

// One picture of a sprite: width x height characters stored row after row.
class Frame {
public:
    Frame();
    Frame(int width, int height, std::string frameText);
    Frame(const Frame& other);
    Frame(Frame&& other) noexcept;
    Frame& operator=(const Frame& other);
    Frame& operator=(Frame&& other) noexcept;
    ~Frame();

    int getWidth() const;
    void setWidth(int width);
    int getHeight() const;
    void setHeight(int height);
    std::string getText() const;
    void setText(std::string frameText);

    // Draws the picture centred on the position (integer halves of the size).
    // Returns -1 when the text is empty.
    int draw(Vec2 position, int color) const;

private:
    void assignText(const char* text, std::size_t length);

    int m_width;
    int m_height;
    // The text's own copy; null when it is empty.
    char* m_text;
    std::size_t m_length;
};

} // namespace mv

#endif
