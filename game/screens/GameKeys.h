#ifndef SHARKGAME_GAMEKEYS_H
#define SHARKGAME_GAMEKEYS_H

#include <morvane/world/Stagehand.h>

// The keys that work all through a game: Space pauses and resumes, and Escape quits, keeping the
// score reached as a best score.
class GameKeys : public mv::Stagehand {
public:
    int handleEvent(const mv::Event* event) override;
};

#endif
