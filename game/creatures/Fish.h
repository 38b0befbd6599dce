#ifndef SHARKGAME_FISH_H
#define SHARKGAME_FISH_H

#include <morvane/world/Object.h>

#include <string>

namespace mv {
class EventCollision;
}

// Swims straight across the tank from one side to the other. Its kind is its type string, one of
// FISH_NAMES; whether a shark may eat it is the shark's business.
class Fish : public mv::Object {
public:
    explicit Fish(std::string kind);

    // Puts a new fish just outside a random side, aimed at a random height past the other side.
    void placeAtEntry();

    int handleEvent(const mv::Event* event) override;
    // Any shark that touches a fish takes it out of the tank.
    int hit(const mv::EventCollision* collision);
};

#endif
