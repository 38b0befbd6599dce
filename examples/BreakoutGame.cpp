// Breakout on Morvane: plain objects with sprites made from text, one handler for the ball, and a
// frame hook for the paddle, the HUD and the rules. The arrow keys (or A and D) move the paddle,
// Space plays again once the game is over, Q quits.
#include "BreakoutGame.h"

#include <morvane/Morvane.h>

#include <string>

namespace {

int score = 0;
int lives = 3;
int bricks = 0;
mv::Object* ball = nullptr;
mv::Object* paddle = nullptr;

// A plain object showing the sprite labelled as its type.
mv::Object* place(const char* type, int x, int y, int color = mv::UNDEFINED_COLOR) {
    auto* object = new mv::Object;
    object->setType(type);
    object->setSprite(type);
    object->setPosition(mv::Vec2(static_cast<float>(x), static_cast<float>(y)));
    object->setColor(color);
    return object;
}

void serve() {
    ball->setPosition(mv::Vec2(paddle->getPosition().getX(), 40));
    ball->setVelocity(mv::Vec2(0.3f, -0.6f));
}

int ballHears(mv::Object* self, const mv::Event* event) {
    mv::WorldManager& world = mv::WorldManager::getInstance();
    if (event->getType() == mv::OUT_EVENT_TYPE) {  // through the floor
        if (--lives > 0) {
            serve();
        } else {
            world.queueDeletion(ball);
            ball = nullptr;
        }
        return 1;
    }
    if (event->getType() != mv::COLLISION_EVENT_TYPE)
        return 0;
    const auto* collision = static_cast<const mv::EventCollision*>(event);
    mv::Object* other = collision->getHitObject() == self ? collision->getMovingObject() : collision->getHitObject();
    self->setVelocity(mv::bounce(self->getVelocity(), collision->getSide(self)));
    if (other->getType() == "paddle") {  // the further from its middle, the steeper it leaves
        const float offset = self->getPosition().getX() - other->getPosition().getX();
        self->setVelocity(mv::Vec2(offset / 10, -0.6f));
    } else if (other->getType() == "brick") {
        world.queueDeletion(other);
        score += 10;
        --bricks;
    }
    return 1;
}

bool held(mv::Keyboard::Key key) { return mv::InputManager::getInstance().isKeyDown(key); }

void everyFrame(int) {
    mv::DisplayManager& display = mv::DisplayManager::getInstance();
    const float step = held(mv::Keyboard::LEFTARROW) || held(mv::Keyboard::A) ? -1.5f : held(mv::Keyboard::RIGHTARROW) || held(mv::Keyboard::D) ? 1.5f : 0;
    if (step != 0)  // a checked move: the walls stop the paddle, and it pushes the ball away
        mv::WorldManager::getInstance().moveTo(paddle, paddle->getPosition() + mv::Vec2(step, 0));
    display.drawScreenString(mv::Vec2(2, 0), "Score " + std::to_string(score), mv::WHITE);
    display.drawScreenString(mv::Vec2(157, 0), "Lives " + std::to_string(lives), mv::RED, mv::ALIGN_RIGHT);
    if (!ball || bricks == 0) {
        display.drawScreenString(mv::Vec2(80, 30), bricks == 0 ? "You win! Space plays again" : "Game over. Space plays again",
                                 mv::YELLOW, mv::ALIGN_CENTER);
        if (mv::InputManager::getInstance().wasKeyPressed(mv::Keyboard::SPACE))
            breakout::start();
    }
    if (mv::InputManager::getInstance().wasKeyPressed(mv::Keyboard::Q))
        mv::GameManager::getInstance().setQuit();
}

} // namespace

int breakout::loadAssets() {
    mv::ResourceManager& resources = mv::ResourceManager::getInstance();
    std::string side;
    for (int row = 0; row < 46; ++row)
        side += "|\n";
    return resources.loadSpriteText(std::string(160, '-'), "top", mv::BLUE) | resources.loadSpriteText(side, "side", mv::BLUE) |
           resources.loadSpriteText("##########", "brick") | resources.loadSpriteText("===============", "paddle", mv::CYAN) |
           resources.loadSpriteText("O", "ball", mv::YELLOW);
}

void breakout::start() {
    mv::WorldManager::getInstance().clearWorld();  // what is made below stays
    score = 0;
    lives = 3;
    bricks = 0;
    place("top", 80, 1);
    place("side", 0, 25);
    place("side", 159, 25);
    for (int row = 0; row < 6; ++row, bricks += 13)
        for (int column = 0; column < 13; ++column)
            place("brick", 14 + 11 * column, 5 + 2 * row, mv::RED + row);  // a colour a row
    paddle = place("paddle", 80, 45);
    ball = place("ball", 80, 40);
    ball->setEventHandler(&ballHears);
    serve();
    mv::GameManager::getInstance().setFrameHook(&everyFrame);
}
