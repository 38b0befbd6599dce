#ifndef SHARKGAME_PEARL_H
#define SHARKGAME_PEARL_H

#include <morvane/world/Object.h>

namespace mv {
class EventCollision;
}

// Made by the clam where it lies; gone when a shark takes it or when its time runs out.
class Pearl : public mv::Object {
public:
    explicit Pearl(mv::Vec2 position = mv::Vec2());

    int handleEvent(const mv::Event* event) override;
    // Any shark that touches a pearl takes it.
    int hit(const mv::EventCollision* collision);

    // Steps left before the pearl goes by itself.
    int getLifetime() const { return m_lifetime; }
    void setLifetime(int lifetime) { m_lifetime = lifetime; }

private:
    int m_lifetime;
};

#endif
