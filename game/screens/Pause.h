#ifndef SHARKGAME_PAUSE_H
#define SHARKGAME_PAUSE_H

// Pausing the game: by Space during a game, by Escape (which asks before the game is left), or by
// the window losing the keyboard focus. The "Paused" banner lies along the bottom of the screen,
// under the clam where the tank is empty, and tells how to go on: Space or Esc after a pause by
// either key, a click on the window after the focus went.

// Sets the banner up and lets keys reach the paused game, so that Space can resume it and Escape
// still quits. Called once, before the first frame.
void preparePausing();

// Pauses a game that runs, or resumes a paused one.
void togglePause();

// Pauses a running game to ask whether to leave it: "Esc again to quit, Space to play on".
void askToQuit();

// Whether the game is paused under a banner that offers Escape to quit (a pause made by Space or
// by the question), rather than one the focus made.
bool isPausedToQuit();

#endif
