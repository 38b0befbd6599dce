#ifndef SHARKGAME_POINTS_H
#define SHARKGAME_POINTS_H

#include "screens/Notice.h"

#include <morvane/world/ViewObject.h>

#include <cstddef>
#include <string>
#include <vector>

// The score, at the top right. It adds the value of every view event tagged "Points", and as the
// score reaches each point where the game changes (the shark grows, the bombs fall, the diver
// comes) it tells the player for a moment, under the counters. Its keys work all through a game:
// Space pauses and resumes, and Escape quits, keeping the score reached as a best score.
class Points : public mv::ViewObject {
public:
    Points();

    int handleEvent(const mv::Event* event) override;
    // The score, then the notice of the moment.
    int draw() override;

    // The notice on screen, "" when none is.
    std::string getNotice() const { return m_notice.getText(); }

private:
    // A score at which the game changes, and what the player is told then.
    struct Milestone {
        int points;
        std::string text;
        int color;
    };

    void announce();

    // In the order of their points.
    std::vector<Milestone> m_milestones;
    // How many of them, from the first, were reached and told.
    std::size_t m_announced;
    Notice m_notice;
};

#endif
