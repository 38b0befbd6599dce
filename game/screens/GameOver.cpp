#include "screens/GameOver.h"

#include "creatures/Bomb.h"
#include "creatures/Fish.h"
#include "Game.h"
#include "program/BestScore.h"
#include "screens/Points.h"
#include "screens/ScreenText.h"

#include <morvane/core/Constants.h>
#include <morvane/core/GameManager.h>
#include <morvane/core/LogManager.h>
#include <morvane/display/Color.h>
#include <morvane/resources/Sprite.h>
#include <morvane/world/Event.h>
#include <morvane/world/WorldManager.h>

#include <string>

namespace {

// Under the picture, where the title's rules were.
constexpr int SCORE_ROW_FROM_BOTTOM = 5;

} // namespace

GameOver::GameOver(bool won) : m_stepsLeft(0), m_points(-1), m_bestBefore(0) {
    setType("GameOver");
    // Without its picture the end screen has no time to show and goes at its first step.
    if (setSprite(won ? "shark-won" : "gameover") == 0)
        m_stepsLeft = getAnimation().getSprite()->getFrameCount() * GAME_OVER_FRAME_STEPS;
    setLocation(mv::MIDDLE_CENTER);
    playSound("game over");
    // An end screen without a score counter has no game to report on.
    if (const Points* points = findPoints()) {
        BestScore& best = BestScore::getInstance();
        m_bestBefore = best.getValue();
        // Kept at once, in case the window is closed while the end screen shows.
        best.record(points->getValue());
        showScore(points->getValue());
        mv::LogManager::getInstance().logMessage("GameOver::GameOver(): Points %d, best score %d", m_points,
                                                 best.getValue());
    }
}

// The shark of a won game still swims and scores, so its last points are kept when the end comes.
GameOver::~GameOver() {
    if (m_points >= 0)
        BestScore::getInstance().record(m_points);
    mv::GameManager::getInstance().setQuit(true);
}

const Points* GameOver::findPoints() {
    const mv::ObjectArray objects = mv::WorldManager::getInstance().getObjects();
    for (int i = 0; i < objects.getCount(); ++i)
        if (const auto* points = dynamic_cast<const Points*>(objects[i]))
            return points;
    return nullptr;
}

void GameOver::showScore(int points) {
    m_points = points;
    const bool better = points > m_bestBefore;
    m_scoreLine = "You scored " + std::to_string(points) + " points.   Best score: "
                  + std::to_string(better ? points : m_bestBefore) + (better ? ", a new best!" : "");
}

int GameOver::handleEvent(const mv::Event* event) {
    if (event->getType() != mv::STEP_EVENT_TYPE)
        return 0;
    if (m_points >= 0) {
        const Points* points = findPoints();
        if (points && points->getValue() != m_points)
            showScore(points->getValue());
    }
    --m_stepsLeft;
    if (m_stepsLeft <= 0)
        mv::WorldManager::getInstance().queueDeletion(this);
    return 1;
}

int GameOver::draw() {
    mv::WorldManager& world = mv::WorldManager::getInstance();
    const mv::ObjectArray objects = world.getObjects();
    for (int i = 0; i < objects.getCount(); ++i)
        if (dynamic_cast<Fish*>(objects[i]) || dynamic_cast<Bomb*>(objects[i]))
            world.queueDeletion(objects[i]);
    mv::Object::draw();
    if (!m_scoreLine.empty())
        drawCentredText(screenRows() - SCORE_ROW_FROM_BOTTOM, m_scoreLine, mv::YELLOW);
    return 0;
}
