#include "screens/GameOver.h"

#include "Game.h"
#include "creatures/Bomb.h"
#include "creatures/Diver.h"
#include "creatures/Fish.h"
#include "program/BestScore.h"
#include "screens/Points.h"
#include "screens/ScreenText.h"

#include <morvane/core/Constants.h>
#include <morvane/app/GameManager.h>
#include <morvane/core/LogManager.h>
#include <morvane/core/Color.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/resources/Sprite.h>
#include <morvane/world/Event.h>
#include <morvane/world/WorldManager.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// In the order of GameEnd.
const char* const REASONS[] = {"You caught the diver!", "The diver got away", "Out of lives"};

// Rows between the picture's last row and the reason.
constexpr int GAP_UNDER_PICTURE = 1;

} // namespace

GameOver::GameOver(bool won) : GameOver(won ? DIVER_CAUGHT : lostGameEnd()) {}

GameOver::GameOver(GameEnd end)
    : m_end(end), m_stepsLeft(0), m_points(-1), m_bestBefore(0), m_reasonLine(REASONS[end]), m_reasonColor(mv::WHITE) {
    setType("GameOver");
    // Without its picture the end screen has no time to show and goes at its first step.
    if (setSprite(isWon() ? "shark-won" : "gameover") == 0) {
        const mv::Sprite* picture = getAnimation().getSprite();
        m_stepsLeft = picture->getFrameCount() * GAME_OVER_FRAME_STEPS;
        m_reasonColor = picture->getColor();
    }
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
    } else {
        m_partingLine = m_reasonLine + ".";
    }
    // The first end screen's result is the game's.
    if (isFirstEndScreen())
        mv::DisplayManager::getInstance().setPartingLine(m_partingLine);
}

// The shark of a won game still swims and scores, so its last points are kept when the end comes.
GameOver::~GameOver() {
    if (m_points >= 0)
        BestScore::getInstance().record(m_points);
    mv::GameManager::getInstance().setQuit(true);
}

GameEnd GameOver::lostGameEnd() {
    mv::WorldManager& world = mv::WorldManager::getInstance();
    const mv::ObjectArray objects = world.getObjects();
    for (int i = 0; i < objects.getCount(); ++i)
        if (const auto* diver = dynamic_cast<const Diver*>(objects[i]))
            if (!mv::rectsOverlap(mv::rectAtPosition(diver, diver->getPosition()), world.getWorldBounds()))
                return DIVER_ESCAPED;
    return OUT_OF_LIVES;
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
    // The best score may have been raised by another game that ended meanwhile.
    const int best = std::max(BestScore::getInstance().getValue(), points);
    const bool better = points > m_bestBefore && points == best;
    m_scoreLine = "You scored " + std::to_string(points) + " points.   Best score: " + std::to_string(best)
                  + (better ? ", a new best!" : "");
    m_partingLine = resultLine(m_reasonLine, points, best, better);
}

std::string GameOver::resultLine(const std::string& reason, int points, int best, bool better) {
    // One sentence after another, since the line may wrap where it is read.
    const bool exclaimed = !reason.empty() && reason.back() == '!';
    return reason + (exclaimed ? " " : ". ") + "You scored " + std::to_string(points) + " points. Best score: " +
           std::to_string(best) + (better ? ", a new best!" : ".");
}

bool GameOver::isShowing() {
    const mv::ObjectArray objects = mv::WorldManager::getInstance().getObjects();
    for (int i = 0; i < objects.getCount(); ++i)
        if (dynamic_cast<const GameOver*>(objects[i]))
            return true;
    return false;
}

bool GameOver::isFirstEndScreen() const {
    const mv::ObjectArray objects = mv::WorldManager::getInstance().getObjects();
    for (int i = 0; i < objects.getCount(); ++i)
        if (dynamic_cast<const GameOver*>(objects[i]))
            return objects[i] == this;
    return true;
}

int GameOver::getReasonRow() const {
    const float pictureBottom = getPosition().getY() + getBounds().getTopLeft().getY() + getBounds().getHeight();
    const int row = static_cast<int>(std::ceil(pictureBottom)) + GAP_UNDER_PICTURE;
    // Both lines stay on the screen, whatever the picture.
    return std::min(row, screenRows() - 2);
}

int GameOver::handleEvent(const mv::Event* event) {
    if (event->getType() != mv::STEP_EVENT_TYPE)
        return 0;
    if (m_points >= 0) {
        const Points* points = findPoints();
        if (points && points->getValue() != m_points) {
            showScore(points->getValue());
            if (isFirstEndScreen())
                mv::DisplayManager::getInstance().setPartingLine(m_partingLine);
        }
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
    if (!isFirstEndScreen())
        return 0;
    const int row = getReasonRow();
    drawCentredText(row, m_reasonLine, m_reasonColor);
    if (!m_scoreLine.empty())
        drawCentredText(row + 1, m_scoreLine, mv::YELLOW);
    return 0;
}
