#ifndef SHARKGAME_BOMB_H
#define SHARKGAME_BOMB_H

#include <morvane/world/Object.h>

namespace mv {
class EventCollision;
}

// Falls from above the top edge at its own speed, again and again in new columns. A bomb never
// runs out: each one destroyed leaves a new one in its place.
class Bomb : public mv::Object {
public:
    Bomb();
    ~Bomb() override;

    int handleEvent(const mv::Event* event) override;
    // Any shark that touches a bomb sets it off.
    int hit(const mv::EventCollision* collision);

private:
    void restartAtTop();
};

#endif
