#ifndef SHARKGAME_LIFE_H
#define SHARKGAME_LIFE_H

#include <morvane/world/ViewObject.h>

// The lives, at the top left. Only the shark changes them, directly: no event does.
class Life : public mv::ViewObject {
public:
    Life();

    // Ignores every event, view events tagged "Life" included.
    int handleEvent(const mv::Event* event) override;

    // Plays "hit" and takes one life; the shark calls it only while more than one is left.
    void loseLife();
};

#endif
