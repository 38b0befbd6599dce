#ifndef MORVANE_SPRITE_H
#define MORVANE_SPRITE_H

#include <morvane/resources/Frame.h>

#include <string>

namespace mv {

// The frames of one picture file, with their common size, colour and speed.
// The frame slots are allocated once, at construction, and never grow.
class Sprite {
public:
    explicit Sprite(int frameCapacity);
    ~Sprite();

    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    int getWidth() const;
    void setWidth(int width);
    int getHeight() const;
    void setHeight(int height);
    int getColor() const;
    void setColor(int color);
    int getSlowdown() const;
    void setSlowdown(int slowdown);
    const std::string& getLabel() const;
    void setLabel(std::string label);

    int getFrameCount() const;
    int getFrameCapacity() const;
    // Drops the frame when every slot is taken.
    void pushFrame(Frame frame);
    // Callers pass 0 to getFrameCount() - 1; any other index gives an empty frame.
    const Frame& getFrame(int index) const;

private:
    int m_width;
    int m_height;
    int m_frameCapacity;
    int m_frameCount;
    int m_color;
    int m_slowdown;
    Frame* m_frames;
    const std::string* m_label;
};

} // namespace mv

#endif
