#ifndef SHARKGAME_POINTS_H
#define SHARKGAME_POINTS_H

#include "screens/Notice.h"

#include <morvane/display/ViewObject.h>

#include <string>

// The score, at the top right. It adds the value of every view event tagged "Points", and as the
// score reaches the bombs and the diver it tells the player for a moment, under the counters.
// Escape quits from here, at any time during a game, keeping the score reached as a best score.
class Points : public mv::ViewObject {
public:
    Points();

    int handleEvent(const mv::Event* event) override;
    // The score, then the notice of the moment.
    int draw() override;

    // The notice on screen, "" when none is.
    std::string getNotice() const { return m_notice.getText(); }

private:
    void announce();

    Notice m_notice;
    bool m_bombsAnnounced;
    bool m_diverAnnounced;
};

#endif
