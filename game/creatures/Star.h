#ifndef SHARKGAME_STAR_H
#define SHARKGAME_STAR_H

#include <morvane/world/Object.h>

// Background scenery: a blue o rising from the floor again and again, behind everything else.
class Star : public mv::Object {
public:
    Star();

    int handleEvent(const mv::Event* event) override;
    int draw() override;

private:
    void restartAtBottom();
};

#endif
