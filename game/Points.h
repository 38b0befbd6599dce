#ifndef SHARKGAME_POINTS_H
#define SHARKGAME_POINTS_H

#include <morvane/display/ViewObject.h>

// The score, at the top right. It adds the value of every view event tagged "Points".
class Points : public mv::ViewObject {
public:
    Points();
};

#endif
