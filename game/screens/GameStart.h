#ifndef SHARKGAME_GAMESTART_H
#define SHARKGAME_GAMESTART_H

#include <morvane/world/ViewObject.h>

#include <string>
#include <vector>

// The title screen: shows the title picture, starts the background music and waits for a key.
// Q or Escape quits; P, a click or a tap plays the jaw animation, and its last frame begins the
// game. Under the
// picture it tells the player what to do and which keys there are, and shows the best score.
class GameStart : public mv::ViewObject {
public:
    GameStart();

    int handleEvent(const mv::Event* event) override;
    // Shows the picture, the rules and the best score, never the HUD text.
    int draw() override;

    // Marks the title screen for deletion and creates everything a game needs.
    void beginGame();

    int getJawFrameCount() const { return m_jawFrameCount; }

private:
    // The line with the best score the title shows; reads the best score file on first use.
    static std::string bestScoreLine();
    // Plays the jaw animation from its first frame.
    void showJaw();

    // Frames of the jaw animation once P was pressed; -1 before, so no frame index matches it.
    int m_jawFrameCount;
    std::vector<std::string> m_rules;
    // Read once, before the first frame: the best score does not change on the title screen.
    std::string m_bestScoreLine;
};

#endif
