#ifndef SHARKGAME_FISHLOOK_H
#define SHARKGAME_FISHLOOK_H

#include <string>

// How a player tells the fish kinds apart: by the colour each is drawn in, read from its picture
// so that what the game says matches what it shows. `kind` is an index into FISH_NAMES.

// The colour of the kind's picture; white when it has none.
int fishColor(int kind);
// That colour as a word ("yellow"), or the kind's own word ("little") when it has no picture.
std::string fishLook(int kind);
// The colour of a loaded picture as a word followed by a space ("cyan "), for naming a thing by
// its look; "" when the picture is not loaded.
std::string colorWordOf(const std::string& spriteLabel);

#endif
