#include "GameStart.h"

#include "Clam.h"
#include "Grocer.h"
#include "Life.h"
#include "Points.h"
#include "Shark.h"
#include "Starfish.h"

#include <morvane/core/Constants.h>
#include <morvane/world/EventKeyboard.h>
#include <morvane/core/GameManager.h>
#include <morvane/audio/Music.h>
#include <morvane/resources/ResourceManager.h>
#include <morvane/resources/Sprite.h>
#include <morvane/world/WorldManager.h>

#include <algorithm>

namespace {

constexpr int STARFISH_COUNT = 3;

} // namespace

GameStart::GameStart() : m_jawFrameCount(-1) {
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
    if (event->getType() == mv::KEYBOARD_EVENT_TYPE) {
        const auto* keyboard = dynamic_cast<const mv::EventKeyboard*>(event);
        if (!keyboard || keyboard->getAction() != mv::KEY_PRESSED)
            return 1;
        if (keyboard->getKey() == mv::Keyboard::P) {
            // When the jaw picture is missing the title picture stays and its frames time the start.
            setSprite("gamestart-sharkjaw");
            const mv::Sprite* sprite = getAnimation().getSprite();
            // Without any picture (or one without frames) the index stays at 0: start at the next step.
            m_jawFrameCount = sprite ? std::max(sprite->getFrameCount(), 1) : 1;
        } else if (keyboard->getKey() == mv::Keyboard::Q) {
            mv::GameManager::getInstance().setQuit(true);
        }
        return 1;
    }
    return 0;
}

int GameStart::draw() {
    mv::Object::draw();
    return 0;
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
}
