#include "screens/GameStart.h"

#include "Game.h"
#include "creatures/Clam.h"
#include "creatures/Grocer.h"
#include "creatures/Shark.h"
#include "creatures/Starfish.h"
#include "program/BestScore.h"
#include "screens/FishLook.h"
#include "screens/Life.h"
#include "screens/PlayHelpers.h"
#include "screens/Points.h"
#include "screens/ScreenText.h"

#include <morvane/audio/Music.h>
#include <morvane/core/Constants.h>
#include <morvane/app/GameManager.h>
#include <morvane/core/Color.h>
#include <morvane/resources/ResourceManager.h>
#include <morvane/resources/Sprite.h>
#include <morvane/world/EventKeyboard.h>
#include <morvane/world/EventMouse.h>
#include <morvane/world/WorldManager.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int STARFISH_COUNT = 3;

// Rows counted up from the bottom edge, clear of the picture.
constexpr int RULES_ROW_FROM_BOTTOM = 6;
constexpr int BEST_ROW_FROM_BOTTOM = 2;

std::string points(int value) { return std::to_string(value) + " points"; }

// What a new player needs to know, under the picture: the fish, the pearls, the clam and the diver
// named by the colour they are drawn in, the scores from the game's own constants.
std::vector<std::string> rules() {
    return {
        "Steer the shark with the mouse. A small shark eats only the " + fishLook(LITTLE_FISH)
            + " fish; bigger fish hurt it.",
        "At " + points(MEDIUM_SHARK_POINTS) + " you grow and the " + fishLook(SMALL_FISH) + " fish are food too; at "
            + points(LARGE_SHARK_POINTS) + " you grow again and every fish is.",
        "Starfish (@) give points; " + colorWordOf("pearl") + "pearls from the " + colorWordOf("c-clam")
            + "clam give lives. Bombs fall from " + points(BOMBING_POINTS) + "; at " + points(DIVER_POINTS) + " the "
            + colorWordOf("diver") + "diver swims in: catch him to win!",
    };
}

} // namespace

GameStart::GameStart() : m_jawFrameCount(-1), m_rules(rules()), m_bestScoreLine(bestScoreLine()) {
    setType("GameStart");
    setSprite("gamestart");
    setLocation(mv::MIDDLE_CENTER);
    if (mv::Music* music = mv::ResourceManager::getInstance().getMusic("ocean-background"))
        music->play(true);
}

int GameStart::handleEvent(const mv::Event* event) {
    if (event->getType() == mv::STEP_EVENT_TYPE) {
        // The step sees the frame the last drawing moved on to, so the jaw's last frame is never shown.
        if (getAnimation().getIndex() == m_jawFrameCount - 1)
            beginGame();
        return 1;
    }
    // A click, or a tap on a touch screen, plays as P does.
    if (event->getType() == mv::MOUSE_EVENT_TYPE) {
        const auto* mouse = dynamic_cast<const mv::EventMouse*>(event);
        if (!mouse || mouse->getAction() != mv::CLICKED || mouse->getButton() != mv::LEFT)
            return 0;
        showJaw();
        return 1;
    }
    if (event->getType() == mv::KEYBOARD_EVENT_TYPE) {
        const auto* keyboard = dynamic_cast<const mv::EventKeyboard*>(event);
        if (!keyboard || keyboard->getAction() != mv::KEY_PRESSED)
            return 1;
        if (keyboard->getKey() == mv::Keyboard::P) {
            showJaw();
        } else if (keyboard->getKey() == mv::Keyboard::Q || keyboard->getKey() == mv::Keyboard::ESCAPE) {
            mv::GameManager::getInstance().setQuit(true);
        }
        return 1;
    }
    return 0;
}

void GameStart::showJaw() {
    // When the jaw picture is missing the title picture stays and its frames time the start.
    setSprite("gamestart-sharkjaw");
    const mv::Sprite* sprite = getAnimation().getSprite();
    // Without any picture (or one without frames) the index stays at 0: start at the next step.
    m_jawFrameCount = sprite ? std::max(sprite->getFrameCount(), 1) : 1;
}

int GameStart::draw() {
    mv::Object::draw();
    const int rows = screenRows();
    int row = rows - RULES_ROW_FROM_BOTTOM;
    for (const std::string& line : m_rules)
        drawCentredText(row++, line, mv::WHITE);
    drawCentredText(rows - BEST_ROW_FROM_BOTTOM, m_bestScoreLine, mv::YELLOW);
    return 0;
}

std::string GameStart::bestScoreLine() {
    return "Best score: " + std::to_string(BestScore::getInstance().getValue())
           + "      In a game: Space pauses, Esc pauses and asks, Esc again quits";
}

void GameStart::beginGame() {
    mv::WorldManager::getInstance().queueDeletion(this);
    // The creation order is the order in the world's list, and so the order of event delivery.
    new Grocer;
    new Points;
    new Clam;
    new Shark;
    new Life;
    for (int i = 0; i < STARFISH_COUNT; ++i)
        new Starfish;
    hirePlayHelpers();
}
