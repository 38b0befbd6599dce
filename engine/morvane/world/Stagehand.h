#ifndef MORVANE_STAGEHAND_H
#define MORVANE_STAGEHAND_H

namespace mv {

class Event;

// Works for the whole game from behind the scenes (its keys, its notices) without being one of
// the world's objects: once added with WorldManager::addStagehand it hears every event the world
// broadcasts, after the objects have, and draws after the front layer; getObjects, collisions and
// the object count never see it, so the world holds exactly what the game put in it. The game
// owns it; destroying it takes it out of the world.
class Stagehand {
public:
    Stagehand() = default;
    virtual ~Stagehand();
    Stagehand(const Stagehand&) = delete;
    Stagehand& operator=(const Stagehand&) = delete;

    // Nonzero when the event was handled; the base ignores every event.
    virtual int handleEvent(const Event* event);
    // Draws over everything in the world; the base draws nothing.
    virtual int draw();
};

} // namespace mv

#endif
