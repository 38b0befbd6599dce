#ifndef SHARKGAME_STARFISH_H
#define SHARKGAME_STARFISH_H

#include <morvane/world/Object.h>

namespace mv {
class EventCollision;
}

// A yellow @ rising from the floor again and again. A starfish never runs out: each one a shark
// collects leaves a new one rising from the bottom.
class Starfish : public mv::Object {
public:
    Starfish();
    ~Starfish() override;

    int handleEvent(const mv::Event* event) override;
    int draw() override;
    // Any shark that touches a starfish collects it.
    int hit(const mv::EventCollision* collision);

private:
    void restartAtBottom();
};

#endif
