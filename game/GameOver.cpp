/*
 * Runs the end screen on a budget of steps. The constructor picks the picture and sets the budget
 * from its frame count, so 4 frames last 60 steps; each step event uses one up, and at the end the
 * object queues its own deletion, whose destructor makes the game quit.
 */
#include "GameOver.h"

#include "Bomb.h"
#include "Fish.h"
#include "Game.h"

#include <morvane/core/Constants.h>
#include <morvane/world/Event.h>
#include <morvane/core/GameManager.h>
#include <morvane/resources/Sprite.h>
#include <morvane/world/WorldManager.h>

GameOver::GameOver(bool won) : m_stepsLeft(0) {
    setType("GameOver");
    // Without its picture the end screen has no time to show and goes at its first step.
    if (setSprite(won ? "shark-won" : "gameover") == 0)
        m_stepsLeft = getAnimation().getSprite()->getFrameCount() * GAME_OVER_FRAME_STEPS;
    setLocation(mv::MIDDLE_CENTER);
    playSound("game over");
}

GameOver::~GameOver() { mv::GameManager::getInstance().setQuit(true); }

int GameOver::handleEvent(const mv::Event* event) {
    if (event->getType() != mv::STEP_EVENT_TYPE)
        return 0;
    --m_stepsLeft;
    // Without a picture the count goes from 0 to -1, so the test cannot be for zero alone.
    if (m_stepsLeft <= 0)
        mv::WorldManager::getInstance().queueDeletion(this);
    return 1;
}

// The sweep is repeated at each drawing because a destroyed Bomb creates another one.
int GameOver::draw() {
    mv::WorldManager& world = mv::WorldManager::getInstance();
    const mv::ObjectArray objects = world.getObjects();
    for (int i = 0; i < objects.getCount(); ++i)
        if (dynamic_cast<Fish*>(objects[i]) || dynamic_cast<Bomb*>(objects[i]))
            world.queueDeletion(objects[i]);
    mv::Object::draw();
    return 0;
}
