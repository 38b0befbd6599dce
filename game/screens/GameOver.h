#ifndef SHARKGAME_GAMEOVER_H
#define SHARKGAME_GAMEOVER_H

#include <morvane/display/ViewObject.h>

#include <string>

class Points;

// The end screen of a won or a lost game. It keeps the tank clear of fish and bombs while it is
// shown, stays for a time set by its picture, and its removal ends the program. It keeps the
// game's points as the best score when they beat it, and shows both under the picture.
class GameOver : public mv::ViewObject {
public:
    explicit GameOver(bool won);
    ~GameOver() override;

    int handleEvent(const mv::Event* event) override;
    // Clears the fish and bombs, then shows the picture and the score line, never the HUD text.
    int draw() override;

    int getStepsLeft() const { return m_stepsLeft; }
    // The points and the best score as shown; "" when there was no score counter.
    const std::string& getScoreLine() const { return m_scoreLine; }

private:
    static const Points* findPoints();
    void showScore(int points);

    int m_stepsLeft;
    // The points shown, -1 when there was no score counter to show.
    int m_points;
    int m_bestBefore;
    std::string m_scoreLine;
};

#endif
