#ifndef SHARKGAME_POINTS_H
#define SHARKGAME_POINTS_H

#include <morvane/world/ViewObject.h>

// The score, at the top right. A plain counter: it adds the value of every view event tagged
// "Points" and shows it, and nothing else. The game's keys and its milestone notices are objects
// of their own (GameKeys, MilestoneNotice).
class Points : public mv::ViewObject {
public:
    Points();
};

#endif
