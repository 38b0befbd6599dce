#ifndef SHARKGAME_GAMEOVER_H
#define SHARKGAME_GAMEOVER_H

#include <morvane/display/ViewObject.h>

// The end screen of a won or a lost game. It keeps the tank clear of fish and bombs while it is
// shown, stays for a time set by its picture, and its removal ends the program.
class GameOver : public mv::ViewObject {
public:
    explicit GameOver(bool won);
    ~GameOver() override;

    int handleEvent(const mv::Event* event) override;
    // Clears the fish and bombs, then shows the picture only, never the HUD text.
    int draw() override;

    int getStepsLeft() const { return m_stepsLeft; }

private:
    int m_stepsLeft;
};

#endif
