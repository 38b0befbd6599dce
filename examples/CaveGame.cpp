// Cave on Morvane: the world larger than the screen, the view following the player within it,
// walls in a cell map that a monster finds its way round, a HUD drawn at screen positions. No view arithmetic of the game's own.
// The arrow keys (or WASD) move, Space plays again once the game is over, Q quits.
#include "CaveGame.h"

#include <morvane/Morvane.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

int coins = 0;
int coinsLeft = 0;
bool caught = false;
mv::Object* player = nullptr;
mv::Object* monster = nullptr;
std::unique_ptr<mv::DijkstraMap> toPlayer;  // every cell's way to the player, round the rock

int cell(float position) { return static_cast<int>(std::lround(position)); }

mv::Object* place(const char* type, int x, int y, mv::CollisionMode mode) {
    auto* object = new mv::Object;
    object->setType(type);
    object->setSprite(type);
    object->setPosition(mv::Vec2(static_cast<float>(x), static_cast<float>(y)));
    object->setBounds(mv::Rect(mv::Vec2(-0.4f, -0.4f), 0.8f, 0.8f));  // neighbours do not touch
    object->setCollisionMode(mode);
    return object;
}

// Rock: the cave's rim, and walls every few cells with gaps to go through.
bool isRock(int x, int y) {
    if (x == 0 || y == 0 || x == cave::WIDTH - 1 || y == cave::HEIGHT - 1)
        return true;
    const bool wall = (x % 40 == 20 && y % 24 > 5) || (y % 24 == 12 && x % 40 > 8 && x % 40 < 32);
    return wall && (x * 7 + y * 3) % 29 > 4;
}

int playerHears(mv::Object*, const mv::Event* event) {
    if (event->getType() != mv::COLLISION_EVENT_TYPE)
        return 0;
    const auto* collision = static_cast<const mv::EventCollision*>(event);
    mv::Object* other = collision->getHitObject() == player ? collision->getMovingObject() : collision->getHitObject();
    if (other->getType() == "coin") {
        mv::WorldManager::getInstance().queueDeletion(other);
        ++coins;
        --coinsLeft;
    } else if (other->getType() == "monster") {
        caught = true;
    }
    return 1;
}

// One axis at a time, so that a wall in one direction does not stop the other.
void step(mv::Object* object, float dx, float dy) {
    mv::WorldManager& world = mv::WorldManager::getInstance();
    if (dx != 0)
        world.moveTo(object, object->getPosition() + mv::Vec2(dx, 0));
    if (dy != 0)
        world.moveTo(object, object->getPosition() + mv::Vec2(0, dy));
}

bool held(mv::Keyboard::Key key, mv::Keyboard::Key other) {
    const mv::InputManager& input = mv::InputManager::getInstance();
    return input.isKeyDown(key) || input.isKeyDown(other);
}

void everyFrame(int stepCount) {
    mv::DisplayManager& display = mv::DisplayManager::getInstance();
    if (!caught && coinsLeft > 0) {
        const float dx = held(mv::Keyboard::LEFTARROW, mv::Keyboard::A) ? -0.5f : held(mv::Keyboard::RIGHTARROW, mv::Keyboard::D) ? 0.5f : 0;
        const float dy = held(mv::Keyboard::UPARROW, mv::Keyboard::W) ? -0.5f : held(mv::Keyboard::DOWNARROW, mv::Keyboard::S) ? 0.5f : 0;
        step(player, dx, dy);
        int x = 0;
        int y = 0;
        if (stepCount % 6 == 0 && toPlayer->compute(cell(player->getPosition().getX()), cell(player->getPosition().getY())) == 0 &&
            toPlayer->getNextStep(cell(monster->getPosition().getX()), cell(monster->getPosition().getY()), x, y) == 0)
            // A cell every six frames, a third of the player's pace, on a shortest way.
            mv::WorldManager::getInstance().moveTo(monster, mv::Vec2(static_cast<float>(x), static_cast<float>(y)));
    }
    display.drawScreenString(mv::Vec2(2, 0), "Coins " + std::to_string(coins), mv::YELLOW);
    display.drawScreenString(mv::Vec2(157, 0), "Arrows move, Q quits", mv::WHITE, mv::ALIGN_RIGHT);
    if (caught || coinsLeft == 0) {
        display.drawScreenString(mv::Vec2(80, 20), caught ? "Caught! Space plays again" : "Every coin! Space plays again",
                                 mv::YELLOW, mv::ALIGN_CENTER);
        if (mv::InputManager::getInstance().wasKeyPressed(mv::Keyboard::SPACE))
            cave::start();
    }
    if (mv::InputManager::getInstance().wasKeyPressed(mv::Keyboard::Q))
        mv::GameManager::getInstance().setQuit();
}

} // namespace

int cave::loadAssets() {
    mv::ResourceManager& resources = mv::ResourceManager::getInstance();
    return resources.loadSpriteText("@", "player", mv::WHITE) | resources.loadSpriteText("M", "monster", mv::RED) |
           resources.loadSpriteText("$", "coin", mv::YELLOW);
}

void cave::start() {
    mv::WorldManager& world = mv::WorldManager::getInstance();
    world.clearWorld();
    world.setWorldBounds(mv::Rect(mv::Vec2(-0.5f, -0.5f), WIDTH, HEIGHT));  // the cells' edges
    coins = 0;
    coinsLeft = 0;
    caught = false;
    auto* rock = new mv::CellMap(WIDTH, HEIGHT);
    rock->setLayer(1);
    rock->setBlocking(true);
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
            if (isRock(x, y))
                rock->setCell(x, y, '#', mv::BLUE, false, false);
    for (int y = 3; y < HEIGHT; y += 12)
        for (int x = 10; x < WIDTH; x += 20)
            if (!isRock(x, y) && ++coinsLeft)
                place("coin", x, y, mv::PASSABLE);
    toPlayer = std::make_unique<mv::DijkstraMap>(*rock);
    player = place("player", 4, 3, mv::BLOCKING);
    player->setEventHandler(&playerHears);
    monster = place("monster", 70, 3, mv::BLOCKING);  // down the corridor
    world.setViewFollowing(player);
    mv::GameManager::getInstance().setFrameHook(&everyFrame);
}
