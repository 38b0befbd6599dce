#include "screens/Points.h"

#include "Game.h"
#include "program/BestScore.h"
#include "screens/KeyPress.h"

#include <morvane/core/Constants.h>
#include <morvane/core/GameManager.h>
#include <morvane/display/Color.h>
#include <morvane/world/Event.h>

namespace {

const char* const BOMBS_NOTICE = " 1200 points: bombs are falling from now on. Keep clear of them! ";
const char* const DIVER_NOTICE = " 3000 points: the diver swims in from the right. Catch him before he gets away! ";

// Just under the counters, clear of the fish that enter at the top.
constexpr int NOTICE_ROW = 4;

} // namespace

Points::Points() : m_bombsAnnounced(false), m_diverAnnounced(false) {
    setType(POINTS_STRING);
    setLocation(mv::TOP_RIGHT);
    setCaption(POINTS_STRING);
    setColor(mv::WHITE);
    setValue(0);
}

int Points::handleEvent(const mv::Event* event) {
    if (event->getType() == mv::STEP_EVENT_TYPE) {
        m_notice.step();
        announce();
    } else if (isKeyPress(event, mv::Keyboard::ESCAPE)) {
        // Leaving a game early still keeps what it scored.
        BestScore::getInstance().record(getValue());
        mv::GameManager::getInstance().setQuit(true);
        return 1;
    }
    return mv::ViewObject::handleEvent(event);
}

// The same thresholds as the shark's: the notice shows in the step the bombs or the diver arrive.
void Points::announce() {
    const int value = getValue();
    if (!m_diverAnnounced && value >= DIVER_POINTS) {
        m_diverAnnounced = true;
        m_bombsAnnounced = true;
        m_notice.show(DIVER_NOTICE, mv::YELLOW, NOTICE_STEPS);
    } else if (!m_bombsAnnounced && value >= BOMBING_POINTS) {
        m_bombsAnnounced = true;
        m_notice.show(BOMBS_NOTICE, mv::RED, NOTICE_STEPS);
    }
}

int Points::draw() {
    mv::ViewObject::draw();
    m_notice.draw(NOTICE_ROW);
    return 0;
}
