#ifndef SHARKGAME_GAMEOVER_H
#define SHARKGAME_GAMEOVER_H

#include <morvane/world/ViewObject.h>

#include <string>

class Points;

// The three ways a game ends; only the first is won.
enum GameEnd {
    DIVER_CAUGHT,
    DIVER_ESCAPED,
    OUT_OF_LIVES,
};

// The end screen of a won or a lost game. It keeps the tank clear of fish and bombs while it is
// shown, stays for a time set by its picture, and its removal ends the program. Under the picture,
// clear of it and of the clam, it says why the game ended, then the game's points and the best
// score, which it keeps when the points beat it.
class GameOver : public mv::ViewObject {
public:
    // The end of a won or a lost game; the screen finds out itself why a lost game ended: a diver
    // out of the world got away, else the shark ran out of lives.
    explicit GameOver(bool won);
    // The same, told why the game ended.
    explicit GameOver(GameEnd end);
    ~GameOver() override;

    int handleEvent(const mv::Event* event) override;
    // Clears the fish and bombs, then shows the picture and the lines, never the HUD text.
    int draw() override;

    int getStepsLeft() const { return m_stepsLeft; }
    GameEnd getEnd() const { return m_end; }
    bool isWon() const { return m_end == DIVER_CAUGHT; }
    // Why the game ended, as shown.
    const std::string& getReasonLine() const { return m_reasonLine; }
    // The points and the best score as shown; "" when there was no score counter.
    const std::string& getScoreLine() const { return m_scoreLine; }
    // The screen row of the reason; the score line is the row under it.
    int getReasonRow() const;
    // What the player is left with once the game has closed: why it ended, the points and the
    // best score, in one line.
    const std::string& getPartingLine() const { return m_partingLine; }

    // Whether an end screen is in the world. From the moment one is, the game is over: nothing
    // the shark touches counts any more, so the score shown is the score kept.
    static bool isShowing();
    // A game's result as one line: "Out of lives. You scored 120 points. Best score: 300."
    static std::string resultLine(const std::string& reason, int points, int best, bool better);

private:
    static const Points* findPoints();
    static GameEnd lostGameEnd();
    void showScore(int points);
    // Of end screens made in the same game, only the first one's lines are shown, so that two
    // reasons never overlap.
    bool isFirstEndScreen() const;

    GameEnd m_end;
    int m_stepsLeft;
    // The points shown, -1 when there was no score counter to show.
    int m_points;
    int m_bestBefore;
    std::string m_reasonLine;
    int m_reasonColor;
    std::string m_scoreLine;
    std::string m_partingLine;
};

#endif
