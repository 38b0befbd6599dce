#ifndef SHARKGAME_DIVER_H
#define SHARKGAME_DIVER_H

#include <morvane/world/Object.h>

namespace mv {
class EventCollision;
}

// The last hazard: swims in from the right edge; only a large shark can stop him, and if he gets
// out of the tank the game is lost.
class Diver : public mv::Object {
public:
    Diver();

    int handleEvent(const mv::Event* event) override;
    int hit(const mv::EventCollision* collision);
};

#endif
