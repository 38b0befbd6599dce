#ifndef MORVANE_BACKEND_FRAMECELL_H
#define MORVANE_BACKEND_FRAMECELL_H

namespace mv {

// One drawChar call as a back end receives it: the position is in screen cells (the view's
// corner already taken off), fractional where the world position was.
struct FrameCell {
    float x;
    float y;
    char character;
    int color;
};

} // namespace mv

#endif
