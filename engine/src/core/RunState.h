#ifndef MORVANE_CORE_RUNSTATE_H
#define MORVANE_CORE_RUNSTATE_H

namespace mv {

// The frame loop's two switches. They sit below every module that flips them: input sets them
// when the window closes or loses the focus, the loop reads them between and within frames.
struct RunState {
    bool quit = false;
    bool paused = false;
};

RunState& runState();

} // namespace mv

#endif
