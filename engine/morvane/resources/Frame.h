#ifndef MORVANE_FRAME_H
#define MORVANE_FRAME_H

#include <morvane/core/Vec2.h>

#include <string>

namespace mv {

// One picture of a sprite: width x height characters stored row after row.
class Frame {
public:
    Frame();
    Frame(int width, int height, std::string frameText);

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
    int m_width;
    int m_height;
    std::string m_frameText;
};

} // namespace mv

#endif
