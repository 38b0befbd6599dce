/*
 * Grows a cave from a seed, sets the player, the goblin and the way out in it, then plays one turn
 * for each movement key. A key press reaches the player, which moves, checks for the way out,
 * recomputes sight and last of all gives the goblin its turn. Bumps into rock, shoves and blows
 * are not worked out here: the world refuses the move and reports a collision event, which the
 * moving object answers. Everything goes through one file-wide state, so createScene must run
 * before a turn is played or an object is drawn.
 */
#include "RogueGame.h"

#include <morvane/Morvane.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace rogue {

namespace {

// The state every piece of the game reads; one game a process, as the engine's managers are.
struct Game {
    mv::CellMap* cave = nullptr;
    mv::Object* player = nullptr;
    mv::Object* goblin = nullptr;
    // The goblin's way to the player, four directions as the player moves.
    std::unique_ptr<mv::CellPath> goblinPath;
    int health = START_HEALTH;
    int turns = 0;
    bool won = false;
    bool lost = false;
    bool goblinAwake = false;
    int goblinStunned = 0;
    int exitX = 0;
    int exitY = 0;
    int seenPercent = 0;
    std::string message;
};

Game game;

// Rounds before the cast, which alone would cut 11.9999 down to cell 11 instead of 12.
int cellX(const mv::Object* object) { return static_cast<int>(std::lround(object->getPosition().getX())); }
int cellY(const mv::Object* object) { return static_cast<int>(std::lround(object->getPosition().getY())); }

// A box a little smaller than its cell, so that neighbours do not touch.
void fitCell(mv::Object* object) { object->setBounds(mv::Rect(mv::Vec2(-0.4f, -0.4f), 0.8f, 0.8f)); }

// Needs the cave, the player and the goblin in place, and the player already moved, since it looks
// out from the player's present cell. It also wakes the goblin, so it has to run before
// goblinTurn.
void updateSight() {
    game.cave->computeFov(cellX(game.player), cellY(game.player), SIGHT_RADIUS, true);
    int seen = 0;
    int floor = 0;
    for (int y = 0; y < game.cave->getHeight(); ++y)
        for (int x = 0; x < game.cave->getWidth(); ++x)
            if (game.cave->isWalkable(x, y)) {
                ++floor;
                seen += game.cave->isSeen(x, y) ? 1 : 0;
            }
    // Multiplying first keeps the integer division from giving 0 until everything is seen: 50 of
    // 3000 floor cells is 5000 / 3000, shown as 1. A cave without floor gives 0 instead of
    // dividing by zero.
    game.seenPercent = floor ? 100 * seen / floor : 0;
    // Sight is the same both ways: when the player sees the goblin, the goblin sees the player.
    if (game.cave->isVisible(cellX(game.goblin), cellY(game.goblin)) && !game.goblinAwake) {
        // Nothing but a new scene clears this, so the goblin keeps hunting after it is out of
        // sight.
        game.goblinAwake = true;
        game.message = "A goblin! It has seen you.";
    }
}

// The goblin's turn: one step along the shortest path to the player. A step into the player is
// refused by the world (both block), and the collision is the goblin's attack.
void goblinTurn() {
    if (!game.goblinAwake || game.lost || game.won)
        return;
    if (game.goblinStunned > 0) {
        --game.goblinStunned;
        return;
    }
    mv::CellPath* path = game.goblinPath.get();
    if (path->compute(cellX(game.goblin), cellY(game.goblin), cellX(game.player), cellY(game.player)) != 0)
        return;
    int x = 0;
    int y = 0;
    if (path->getStep(0, x, y) == 0)
        mv::WorldManager::getInstance().moveTo(game.goblin, mv::Vec2(static_cast<float>(x), static_cast<float>(y)));
}

class Goblin : public mv::Object {
public:
    Goblin() {
        setType("goblin");
        fitCell(this);
        setLayer(2);
    }

    int handleEvent(const mv::Event* event) override {
        const auto* collision = mv::eventAs<mv::EventCollision>(event);
        // Only the goblin's own move counts as a blow. When the player walks into the goblin the
        // moving object is the player, so a shove costs no health.
        if (collision && collision->getMovingObject() == this && collision->getHitObject() == game.player) {
            game.health -= 1;
            game.message = game.health > 0 ? "The goblin hits you." : "The goblin got you. Q quits.";
            game.lost = game.health <= 0;
            return 1;
        }
        return 0;
    }

    // Seen only where the player can see.
    int draw() override {
        if (!game.cave->isVisible(cellX(this), cellY(this)))
            return 0;
        return mv::DisplayManager::getInstance().drawChar(getPosition(), 'g', mv::RED);
    }
};

class Player : public mv::Object {
public:
    Player() {
        setType("player");
        fitCell(this);
        setLayer(2);
    }

    int handleEvent(const mv::Event* event) override {
        if (const auto* key = mv::eventAs<mv::EventKeyboard>(event)) {
            if (key->getAction() != mv::KEY_PRESSED)
                return 0;
            // Looked at before the won and lost test, so Q still quits when the game is over.
            if (key->getKey() == mv::Keyboard::Q) {
                mv::GameManager::getInstance().setQuit();
                return 1;
            }
            int dx = 0;
            int dy = 0;
            // Keys that are no direction are left unhandled, and so are movement keys once the
            // game is over, which freezes the turn count.
            if (!direction(key->getKey(), dx, dy) || game.won || game.lost)
                return 0;
            takeTurn(dx, dy);
            return 1;
        }
        if (const auto* collision = mv::eventAs<mv::EventCollision>(event)) {
            if (collision->getMovingObject() != this)
                return 0;
            if (collision->hasCell()) {
                game.message = "Solid rock.";
            } else if (collision->getHitObject() == game.goblin) {
                game.goblinStunned = 2;
                game.message = "You shove the goblin back; it reels.";
            }
            return 1;
        }
        return 0;
    }

    int draw() override { return mv::DisplayManager::getInstance().drawChar(getPosition(), '@', mv::GREEN); }

private:
    // Sets only the one of dx and dy that changes, so the caller must pass both as 0. Rows grow
    // downward: K gives (0, -1), one row up.
    static bool direction(mv::Keyboard::Key key, int& dx, int& dy) {
        switch (key) {
            case mv::Keyboard::LEFTARROW: case mv::Keyboard::A: case mv::Keyboard::H: dx = -1; return true;
            case mv::Keyboard::RIGHTARROW: case mv::Keyboard::D: case mv::Keyboard::L: dx = 1; return true;
            case mv::Keyboard::UPARROW: case mv::Keyboard::W: case mv::Keyboard::K: dy = -1; return true;
            case mv::Keyboard::DOWNARROW: case mv::Keyboard::S: case mv::Keyboard::J: dy = 1; return true;
            default: return false;
        }
    }

    // The cave's walls stop the move (the map blocks), with its collision event.
    void takeTurn(int dx, int dy) {
        // Cleared before the move, so that whatever the collision, the win or the sighting writes
        // afterwards is still there for the HUD.
        game.message.clear();
        const mv::Vec2 target(static_cast<float>(cellX(this) + dx), static_cast<float>(cellY(this) + dy));
        mv::WorldManager::getInstance().moveTo(this, target);
        // Counted even if the move was refused: bumping into rock passes a turn, and the goblin
        // still gets its step.
        ++game.turns;
        if (cellX(this) == game.exitX && cellY(this) == game.exitY) {
            game.won = true;
            game.message = "You found the way out! Q quits.";
        }
        // Sight comes before the goblin: a goblin first seen on this turn wakes and steps on the
        // same turn.
        updateSight();
        goblinTurn();
    }
};

// The two HUD lines, at the view's top and bottom edges wherever the view is.
class Hud : public mv::Object {
public:
    Hud() {
        setType("hud");
        setCollisionMode(mv::INTANGIBLE);
        setLayer(4);
    }
    bool isHud() const override { return true; }

    int draw() override {
        mv::DisplayManager& display = mv::DisplayManager::getInstance();
        const mv::Rect view = mv::WorldManager::getInstance().getViewRect();
        const mv::Vec2 corner = view.getTopLeft();
        const std::string status = "HP " + std::to_string(game.health) + "   Turn " + std::to_string(game.turns) +
                                   "   Explored " + std::to_string(game.seenPercent) + "%   Find the way out (>)";
        display.drawString(corner + mv::Vec2(1, 0), status, game.health > 1 ? mv::WHITE : mv::RED);
        display.drawString(corner + mv::Vec2(1, view.getHeight() - 1), game.message, mv::CYAN);
        return 0;
    }
};

// Random walls smoothed into caves; the border walled.
std::vector<bool> growCave(mv::Random& random) {
    std::vector<bool> wall(static_cast<std::size_t>(CAVE_WIDTH * CAVE_HEIGHT));
    auto at = [](int x, int y) { return static_cast<std::size_t>(y * CAVE_WIDTH + x); };
    for (std::size_t i = 0; i < wall.size(); ++i)
        wall[i] = random.getInt(0, 99) < 45;
    for (int round = 0; round < 5; ++round) {
        // Written to a second grid, so that each cell is judged by the last round alone and not by
        // neighbours already changed in this one.
        std::vector<bool> next(wall.size());
        for (int y = 0; y < CAVE_HEIGHT; ++y)
            for (int x = 0; x < CAVE_WIDTH; ++x) {
                int walls = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        // The cell itself is among the nine counted, and cells outside the grid
                        // count as rock; testing the bounds first keeps at() from an index out of
                        // range. Cell (1, 1) has five border cells around it, so once the first
                        // round has walled the border it turns to rock and stays so.
                        walls += nx < 0 || ny < 0 || nx >= CAVE_WIDTH || ny >= CAVE_HEIGHT || wall[at(nx, ny)] ? 1 : 0;
                    }
                next[at(x, y)] = walls >= 5 || x == 0 || y == 0 || x == CAVE_WIDTH - 1 || y == CAVE_HEIGHT - 1;
            }
        wall.swap(next);
    }
    return wall;
}

} // namespace

Scene createScene(std::uint64_t seed) {
    // Starts from fresh state, so nothing of an earlier game, such as a win or a woken goblin,
    // carries over.
    game = Game();
    mv::Random random(seed);
    const std::vector<bool> wall = growCave(random);
    mv::CellMap* cave = new mv::CellMap(CAVE_WIDTH, CAVE_HEIGHT);
    for (int y = 0; y < CAVE_HEIGHT; ++y)
        for (int x = 0; x < CAVE_WIDTH; ++x) {
            const bool rock = wall[static_cast<std::size_t>(y * CAVE_WIDTH + x)];
            cave->setCell(x, y, rock ? '#' : '.', rock ? mv::YELLOW : mv::WHITE, !rock, !rock);
        }
    cave->setLayer(1);
    cave->setFogOfWar(true, mv::BLUE);
    cave->setBlocking(true);
    game.cave = cave;
    game.goblinPath.reset(new mv::CellPath(*cave, 0.0f));

    // The player starts on a floor cell; whatever the player cannot reach is filled in, the way
    // out is the reachable cell furthest away, the goblin waits halfway there.
    int startX = 0;
    int startY = 0;
    do {
        // Drawn again until it hits floor, so the cave must have at least one floor cell. The
        // ranges, 1 to 198 and 1 to 78, leave out the walled border.
        startX = random.getInt(1, CAVE_WIDTH - 2);
        startY = random.getInt(1, CAVE_HEIGHT - 2);
    } while (!cave->isWalkable(startX, startY));
    mv::DijkstraMap distances(*cave, 0.0f);
    distances.compute(startX, startY);
    float furthest = 0;
    for (int y = 0; y < CAVE_HEIGHT; ++y)
        for (int x = 0; x < CAVE_WIDTH; ++x) {
            const float distance = distances.getDistance(x, y);
            if (distance < 0 && cave->isWalkable(x, y))
                cave->setCell(x, y, '#', mv::YELLOW, false, false);
            if (distance > furthest) {
                furthest = distance;
                game.exitX = x;
                game.exitY = y;
            }
        }
    cave->setSymbol(game.exitX, game.exitY, '>', mv::MAGENTA);
    // The search begins at the start cell, distance 0. If the furthest cell is 90 steps away, the
    // start is 45 off the middle, a cell at 44 is only 1 off and takes over, and an unreachable
    // cell, being negative, is more than 45 off and is not picked.
    int goblinX = startX;
    int goblinY = startY;
    for (int y = 0; y < CAVE_HEIGHT; ++y)
        for (int x = 0; x < CAVE_WIDTH; ++x)
            if (std::fabs(distances.getDistance(x, y) - furthest / 2) < std::fabs(distances.getDistance(goblinX, goblinY) - furthest / 2))
                goblinX = x, goblinY = y;

    game.player = new Player;
    game.player->setPosition(mv::Vec2(static_cast<float>(startX), static_cast<float>(startY)));
    game.goblin = new Goblin;
    game.goblin->setPosition(mv::Vec2(static_cast<float>(goblinX), static_cast<float>(goblinY)));
    new Hud;

    // The world is the cave, with a row above and below for the HUD's lines; the view, the
    // screen's size, follows the player within it.
    mv::WorldManager& world = mv::WorldManager::getInstance();
    // Rows -1 to 80: the cave's 0 to 79 and one more at each end.
    world.setWorldBounds(mv::Rect(mv::Vec2(0, -1), CAVE_WIDTH, CAVE_HEIGHT + 2));
    world.setViewFollowing(game.player);
    game.message = "You wake in the dark. Arrows, WASD or HJKL move; Q quits.";
    // Comes last because it reads the cave, the player and the goblin; it replaces the opening
    // message if the goblin is already in sight.
    updateSight();
    return Scene{cave, game.player, game.goblin, game.exitX, game.exitY};
}

int getHealth() { return game.health; }
int getTurns() { return game.turns; }
bool hasWon() { return game.won; }
bool hasLost() { return game.lost; }
std::string getMessage() { return game.message; }

} // namespace rogue
