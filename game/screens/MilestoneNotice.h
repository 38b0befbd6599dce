#ifndef SHARKGAME_MILESTONENOTICE_H
#define SHARKGAME_MILESTONENOTICE_H

#include "screens/Notice.h"

#include <morvane/world/Stagehand.h>

#include <cstddef>
#include <string>
#include <vector>

// As the score reaches each point where the game changes (the shark grows, the bombs fall, the
// diver comes), tells the player for a moment, under the counters, over everything else. It reads
// the score from the score counter, so a game without one is told nothing.
class MilestoneNotice : public mv::Stagehand {
public:
    MilestoneNotice();

    int handleEvent(const mv::Event* event) override;
    // The notice of the moment.
    int draw() override;
    // Nothing told yet, for a new game.
    void reset();

    // The notice on screen, "" when none is.
    std::string getNotice() const { return m_notice.getText(); }

private:
    // A score at which the game changes, and what the player is told then.
    struct Milestone {
        int points;
        std::string text;
        int color;
    };

    void announce(int score);

    // In the order of their points.
    std::vector<Milestone> m_milestones;
    // How many of them, from the first, were reached and told.
    std::size_t m_announced;
    Notice m_notice;
};

#endif
