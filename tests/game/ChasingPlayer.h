#ifndef SHARKGAME_TESTS_CHASINGPLAYER_H
#define SHARKGAME_TESTS_CHASINGPLAYER_H

#include "GameDriver.h"

#include <morvane/core/Rect.h>
#include <morvane/core/Vec2.h>

#include <vector>

namespace mv {
class Object;
}

// A player who goes after the nearest fish the shark may eat, and after the diver once the shark
// is large, while keeping the shark clear of whatever would hurt it. The mouse may jump anywhere
// on the window between two frames, as a quick hand can make it.
class ChasingPlayer : public Player {
public:
    void play(GameDriver& driver) override;

    // Frames in which the player could find no place safe for the frames it looks ahead.
    int getCornered() const { return m_cornered; }

private:
    struct Hazard {
        mv::Rect box;
        mv::Vec2 velocity;
    };

    std::vector<mv::Vec2> catchPoints(const mv::Object* shark) const;
    std::vector<Hazard> hazardsFor(const mv::Object* shark) const;
    // Frames until a hazard would reach the shark standing at `where`; LOOKAHEAD + 1 when none does.
    int framesUntilHit(mv::Vec2 where) const;
    mv::Rect safetyBox(const mv::Object* shark) const;

    std::vector<Hazard> m_hazards;
    mv::Rect m_box;
    int m_cornered = 0;
};

#endif
