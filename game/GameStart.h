#ifndef SHARKGAME_GAMESTART_H
#define SHARKGAME_GAMESTART_H

#include <morvane/display/ViewObject.h>

// The title screen: shows the title picture, starts the background music and waits for a key.
// Q quits; P plays the jaw animation, and its last frame begins the game.
class GameStart : public mv::ViewObject {
public:
    GameStart();

    int handleEvent(const mv::Event* event) override;
    // Shows the picture only, never the HUD text.
    int draw() override;

    // Marks the title screen for deletion and creates everything a game needs.
    void beginGame();

    int getJawFrameCount() const { return m_jawFrameCount; }

private:
    // Frames of the jaw animation once P was pressed; -1 before, so no frame index matches it.
    int m_jawFrameCount;
};

#endif
