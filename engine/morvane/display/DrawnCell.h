#ifndef MORVANE_DRAWNCELL_H
#define MORVANE_DRAWNCELL_H

#include <morvane/core/Vec2.h>

namespace mv {

// One drawChar call as a recorder sees it: what was asked for, before any pixels.
struct DrawnCell {
    Vec2 position;
    char character;
    int color;
};

} // namespace mv

#endif
