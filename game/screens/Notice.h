#ifndef SHARKGAME_NOTICE_H
#define SHARKGAME_NOTICE_H

#include <string>

// How long a notice stays: 60 steps of 33 ms, about two seconds.
constexpr int NOTICE_STEPS = 60;

// A line of text that stays on screen for a number of steps, so that a change in the game never
// takes the player by surprise.
class Notice {
public:
    Notice();

    // Shows the text for the steps, in place of any notice shown before.
    void show(const std::string& text, int color, int steps);
    // One step less on screen.
    void step();
    // Draws the text centred on the row while it is shown.
    void draw(int row) const;

    bool isShown() const { return m_stepsLeft > 0; }
    // The text on screen, "" when none is.
    std::string getText() const;

private:
    std::string m_text;
    int m_color;
    int m_stepsLeft;
};

#endif
