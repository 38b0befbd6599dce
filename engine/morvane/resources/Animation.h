#ifndef MORVANE_ANIMATION_H
#define MORVANE_ANIMATION_H

#include <morvane/core/Vec2.h>

#include <string>

namespace mv {

class Sprite;

// One object's playback of a shared sprite: which frame is next and how long it has shown.
class Animation {
public:
    static constexpr int FROZEN = -1;

    Animation();

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const;
    void setName(std::string name);
    std::string getName() const;
    // Ignored unless a sprite is attached and the index names one of its frames.
    void setIndex(int index);
    int getIndex() const;
    // FROZEN keeps the current frame on screen.
    void setSlowdownCount(int slowdownCount);
    int getSlowdownCount() const;

    // Draws the current frame centred on the position, then moves the animation on.
    int draw(Vec2 position);
    // The same in the colour given instead of the sprite's; UNDEFINED_COLOR means the sprite's.
    int draw(Vec2 position, int color);

private:
    Sprite* m_sprite;
    const std::string* m_name;
    int m_index;
    int m_slowdownCount;
};

} // namespace mv

#endif
