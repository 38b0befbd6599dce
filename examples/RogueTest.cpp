// Rogue played headless through the testing kit: keys in, frames read back.

#include "RogueGame.h"

#include <morvane/Morvane.h>
#include <morvane/testing/HeadlessGame.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

int cellX(const mv::Object* object) { return static_cast<int>(std::lround(object->getPosition().getX())); }
int cellY(const mv::Object* object) { return static_cast<int>(std::lround(object->getPosition().getY())); }

// A key and the step it has to cause, so that a test can look at the cell ahead before it presses.
struct Move {
    mv::Keyboard::Key key;
    int dx;
    int dy;
};
// Mixes the three sets of keys: one from the arrows, two from WASD and one from HJKL. The order
// matters, because the walking test picks its direction by the index here.
const Move MOVES[4] = {{mv::Keyboard::LEFTARROW, -1, 0}, {mv::Keyboard::D, 1, 0}, {mv::Keyboard::K, 0, -1}, {mv::Keyboard::S, 0, 1}};

// A move from the player's cell into rock, which takes a turn without moving.
Move bumpIntoRock(const rogue::Scene& scene) {
    for (const Move& move : MOVES)
        if (!scene.cave->isWalkable(cellX(scene.player) + move.dx, cellY(scene.player) + move.dy))
            return move;
    // Reached only with no rock beside the player, when the left key would move it; call
    // placeNearGoblin first, which picks a cell beside rock.
    return MOVES[0];
}

// Puts the player on a floor cell with rock beside it, `steps` steps from the goblin along the
// shortest way, in sight of it.
void placeNearGoblin(const rogue::Scene& scene, int steps) {
    // Distances run outward from the goblin, so one pass gives every cell's steps to it.
    mv::DijkstraMap fromGoblin(*scene.cave, 0.0f);
    fromGoblin.compute(cellX(scene.goblin), cellY(scene.goblin));
    for (int y = 0; y < scene.cave->getHeight(); ++y)
        for (int x = 0; x < scene.cave->getWidth(); ++x) {
            if (std::lround(fromGoblin.getDistance(x, y)) != steps)
                continue;
            // Looks from the candidate cell as the player would. The cave keeps this sight until
            // the next turn computes it again from the player's cell.
            scene.cave->computeFov(x, y, rogue::SIGHT_RADIUS, true);
            bool besideRock = false;
            for (const Move& move : MOVES)
                besideRock = besideRock || !scene.cave->isWalkable(x + move.dx, y + move.dy);
            if (besideRock && scene.cave->isVisible(cellX(scene.goblin), cellY(scene.goblin))) {
                // Moves the player without a turn: the goblin does not wake and nothing is counted
                // until the next key.
                scene.player->setPosition(mv::Vec2(static_cast<float>(x), static_cast<float>(y)));
                return;
            }
        }
    // Returns from this helper only; the test that called it goes on, already failed.
    FAIL() << "no cell " << steps << " steps from the goblin in its sight";
}

} // namespace

TEST(RogueTest, TheViewFollowsThePlayerOverACaveBiggerThanTheScreen) {
    mv::HeadlessGame game;
    const rogue::Scene scene = rogue::createScene();
    ASSERT_GT(scene.cave->getWidth(), 160);
    ASSERT_GT(scene.cave->getHeight(), 48);
    // Eight turns for each direction in the order of MOVES: 0 to 7 left, 8 to 15 right, 16 to 23
    // up, and 24 to 29 down. Where rock lies ahead no key is tapped, but the frame still runs and
    // is checked.
    for (int turn = 0; turn < 30; ++turn) {
        // Walk wherever the cave lets, one cell a key.
        for (const Move& move : MOVES)
            if (scene.cave->isWalkable(cellX(scene.player) + move.dx, cellY(scene.player) + move.dy) && (turn / 8) % 4 == (&move - MOVES)) {
                game.tapKey(move.key);
                break;
            }
        game.runFrames(1);
        const mv::Vec2 corner = mv::WorldManager::getInstance().getViewRect().getTopLeft();
        const int column = cellX(scene.player) - static_cast<int>(corner.getX());
        const int row = cellY(scene.player) - static_cast<int>(corner.getY());
        ASSERT_EQ(game.getCharacter(column, row), '@') << "turn " << turn;
        EXPECT_TRUE(game.findText("HP 3"));
    }
}

TEST(RogueTest, TheFogHidesWhatWasNeverSeenAndDimsWhatWasSeenBefore) {
    mv::HeadlessGame game;
    const rogue::Scene scene = rogue::createScene();
    game.runFrames(1);
    const mv::Vec2 corner = mv::WorldManager::getInstance().getViewRect().getTopLeft();
    int shown = 0;
    int hiddenOutOfSight = 0;
    // Leaves out rows 0 and 47, where the HUD writes over the cave.
    for (int row = 1; row < 47; ++row)
        for (int column = 0; column < 160; ++column) {
            const int x = column + static_cast<int>(corner.getX());
            const int y = row + static_cast<int>(corner.getY());
            const bool drawn = game.getCharacter(column, row) != ' ';
            if (scene.cave->isVisible(x, y) && scene.cave->getSymbol(x, y) != ' ') {
                ASSERT_TRUE(drawn) << x << "," << y;
                ++shown;
            } else if (!scene.cave->isSeen(x, y)) {
                ASSERT_FALSE(drawn) << x << "," << y;
                ++hiddenOutOfSight;
            }
        }
    // Without these counts the loop would also pass on a screen that had neither case.
    EXPECT_GT(shown, 1);
    EXPECT_GT(hiddenOutOfSight, 0);

    // Somewhere else, the first cells stay drawn, in the fog's colour.
    const int firstX = cellX(scene.player);
    const int firstY = cellY(scene.player);
    placeNearGoblin(scene, 12);
    // Spends a turn without a step, so that sight is computed from the new cell.
    game.tapKey(bumpIntoRock(scene).key);
    game.runFrames(1);
    if (!scene.cave->isVisible(firstX, firstY)) {
        const mv::Vec2 now = mv::WorldManager::getInstance().getViewRect().getTopLeft();
        const int column = firstX - static_cast<int>(now.getX());
        const int row = firstY - static_cast<int>(now.getY());
        if (column >= 0 && column < 160 && row > 0 && row < 47) {
            EXPECT_EQ(game.getColor(column, row), mv::BLUE);
        }
    }
}

TEST(RogueTest, RockStopsThePlayerAndTheGoblinClosesInOnceItHasSeenYou) {
    mv::HeadlessGame game;
    const rogue::Scene scene = rogue::createScene();
    placeNearGoblin(scene, 8);
    const int x = cellX(scene.player);
    const int y = cellY(scene.player);
    const Move bump = bumpIntoRock(scene);
    mv::CellPath way(*scene.cave, 0.0f);
    int previous = 8;
    for (int turn = 0; turn < 6; ++turn) {
        game.tapKey(bump.key);
        game.runFrames(1);
        EXPECT_EQ(cellX(scene.player), x);
        EXPECT_EQ(cellY(scene.player), y);
        ASSERT_EQ(way.compute(cellX(scene.goblin), cellY(scene.goblin), x, y), 0);
        // The goblin wakes and steps on the first bump, which shortens the path from 8 to 7, then
        // by one a turn down to 2 after six turns. That is still too far for a blow, hence the
        // full health below.
        EXPECT_EQ(way.getLength(), previous - 1) << "turn " << turn;
        previous = way.getLength();
    }
    EXPECT_EQ(rogue::getTurns(), 6);
    EXPECT_EQ(rogue::getHealth(), rogue::START_HEALTH);
    // Next to the player, its steps are blows.
    for (int turn = 0; turn < 6 && !rogue::hasLost(); ++turn) {
        // One more step brings the goblin beside the player, then three blows take the three
        // health points: four turns, within the limit of six.
        game.tapKey(bump.key);
        game.runFrames(1);
    }
    EXPECT_TRUE(rogue::hasLost());
    EXPECT_EQ(rogue::getHealth(), 0);
    EXPECT_TRUE(game.findText("The goblin got you. Q quits."));
    game.tapKey(mv::Keyboard::Q);
    game.runFrames(1);
    EXPECT_TRUE(game.hasQuit());
}

TEST(RogueTest, StepsOntoTheWayOutWin) {
    mv::HeadlessGame game;
    const rogue::Scene scene = rogue::createScene();
    for (const Move& move : MOVES) {
        // Steps back from the way out: for the key D, with dx 1, a way out at (50, 30) is entered
        // from (49, 30).
        const int fromX = scene.exitX - move.dx;
        const int fromY = scene.exitY - move.dy;
        if (!scene.cave->isWalkable(fromX, fromY))
            continue;
        scene.player->setPosition(mv::Vec2(static_cast<float>(fromX), static_cast<float>(fromY)));
        game.tapKey(move.key);
        game.runFrames(1);
        break;
    }
    EXPECT_TRUE(rogue::hasWon());
    EXPECT_TRUE(game.findText("You found the way out! Q quits."));
}
