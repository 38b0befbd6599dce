#ifndef MORVANE_INPUT_INPUTRESET_H
#define MORVANE_INPUT_INPUTRESET_H

namespace mv {

// Forgets what is held and where the pointer was, and the game's choices of key repeat and
// mouse events, as a fresh run starts. The testing kit starts each game of a process this way.
void resetInputState();

} // namespace mv

#endif
