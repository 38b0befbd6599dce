#ifndef SHARKGAME_GAMEKEYS_H
#define SHARKGAME_GAMEKEYS_H

#include <morvane/world/Stagehand.h>

// The keys that work all through a game: Space pauses and resumes; Escape pauses and asks, and
// Escape again (or Escape in a pause by Space, or on the end screen) leaves the game, keeping the
// score reached as a best score and leaving the player a line with it.
class GameKeys : public mv::Stagehand {
public:
    int handleEvent(const mv::Event* event) override;

private:
    static void leaveGame();
};

#endif
