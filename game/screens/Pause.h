#ifndef SHARKGAME_PAUSE_H
#define SHARKGAME_PAUSE_H

// Pausing the game: by Space during a game, or by the window losing the keyboard focus. The
// "Paused" banner lies along the bottom of the screen, under the clam where the tank is empty, and
// tells how to play on: Space after a pause by Space, a click on the window after the focus went.

// Sets the banner up and lets keys reach the paused game, so that Space can resume it and Escape
// still quits. Called once, before the first frame.
void preparePausing();

// Pauses a game that runs, or resumes a paused one.
void togglePause();

#endif
