/*
 * Puts the shark through contacts, mouse moves and score thresholds, and checks what a player
 * would see and hear. Contacts are built by hand and passed to the shark's event handler, so no
 * real collision is needed; moves and steps go through the driver. Results are read back from
 * sound play counts, log lines, sprite labels, the deletion queue and the objects in the world.
 * Most tests start from one shared scene, which loads the assets before it makes any object.
 * Thresholds act on the shark's step, so a test that sets a score must run a frame before it looks
 * for the effect.
 */
#include "GameDriver.h"
#include "WorldQuery.h"

#include "Game.h"
#include "creatures/Bomb.h"
#include "creatures/Diver.h"
#include "creatures/Shark.h"
#include "screens/GameOver.h"
#include "screens/Life.h"
#include "screens/Points.h"

#include "TestFiles.h"

#include <morvane/audio/Sound.h>
#include <morvane/resources/ResourceManager.h>
#include <morvane/world/EventCollision.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The contact test walks this whole list for each case, so a sound that should have stayed silent
// fails as clearly as one that is missing.
const char* const SHARK_SOUNDS[] = {"eat", "starfish", "yay", "hit", "game over"};

// Gives -1 for a label that is not loaded. An expected count of 0 then fails too, instead of
// passing because the sound does not exist.
int playCount(const std::string& label) {
    const mv::Sound* sound = mv::ResourceManager::getInstance().getSound(label);
    return sound ? sound->getPlayCount() : -1;
}

// A game in progress, without the creatures that would wander into the shark.
struct SharkScene {
    // Being a member, the driver is constructed before the constructor's body makes the objects.
    // The pointers below are plain views: the scene deletes none of them, and one is dead once its
    // object has been removed from the world.
    GameDriver driver;
    Points* points;
    Life* life;
    Shark* shark;

    // Assets come first because the shark looks for its picture while it is being constructed;
    // made earlier, it would log an error and have no sprite.
    SharkScene() {
        driver.loadFixtureAssets();
        points = new Points;
        shark = new Shark;
        life = new Life;
    }
};

// Finds the first line equal to the whole text, not one that merely contains it. An absent line
// gives -1, which is less than any real index, so a check of order also needs a check that the
// lines are there.
int logIndex(const std::string& line) {
    const std::vector<std::string> lines = testfiles::logLines();
    const auto found = std::find(lines.begin(), lines.end(), line);
    return found == lines.end() ? -1 : static_cast<int>(found - lines.begin());
}

} // namespace

// One row of the contact table: the two type names go in, the expected effects come out. At most
// one of the three flags is set in a row.
struct ContactCase {
    const char* size;
    const char* other;
    // The score after the contact, which is also the gain, since the counter starts at 0.
    int points;
    const char* sound;  // "" when none
    // Stands for three effects together: one life fewer, the "hit" sound and the "Life lost" log
    // line.
    bool damage;
    bool pearl;
    // Expects the "game over" sound and a GameOver object showing the "shark-won" picture.
    bool win;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// ContactCase. Failures then read "small-shark + bomb" instead of a dump of bytes.
void PrintTo(const ContactCase& c, std::ostream* out) { *out << c.size << " + " << c.other; }

class SharkContactTest : public testing::TestWithParam<ContactCase> {};

TEST_P(SharkContactTest, DecidesWhatTheContactMeans) {
    const ContactCase& c = GetParam();
    SharkScene scene;
    // The size is nothing but the type string, so setting it is enough. No frame runs in this
    // test, so no step can change the size again from the score.
    scene.shark->setType(c.size);
    // Two lives, so that damage shows as a lost life rather than the end of the game.
    scene.life->setValue(2);
    // A bare object with only a type set: the shark has to decide by the name, not by the class of
    // what it touches.
    auto* other = new mv::Object;
    other->setType(c.other);

    // In play the other party moves into the shark, which never moves by itself.
    const mv::EventCollision collision(other, scene.shark, scene.shark->getPosition());
    // The handler returns 1 for a collision that it has dealt with, whatever the outcome.
    EXPECT_EQ(scene.shark->handleEvent(&collision), 1);

    // The log names the parties in the order they were given to the event, so the other one is
    // Object1.
    EXPECT_TRUE(testfiles::logHas(std::string("Collision detected! Object1: ") + c.other + ", Object2: " + c.size));
    EXPECT_EQ(scene.points->getValue(), c.points);
    for (const char* sound : SHARK_SOUNDS) {
        // The table names only the main sound; "hit" and "game over" follow from the flags. Making
        // a std::string compares the text, where two plain pointers would compare addresses.
        const bool expected = sound == std::string(c.sound) || (std::string(sound) == "hit" && c.damage) ||
                              (std::string(sound) == "game over" && c.win);
        EXPECT_EQ(playCount(sound), expected ? 1 : 0) << sound;
    }
    // From the two lives set above, damage leaves 1, a pearl makes 3 and anything else leaves 2.
    EXPECT_EQ(scene.life->getValue(), c.damage ? 1 : c.pearl ? 3 : 2);
    EXPECT_EQ(testfiles::logHas("Life lost"), c.damage);
    // Of all the things touched, only the pearl is queued for deletion by the shark's handler.
    // Food that was eaten is not queued here.
    EXPECT_EQ(isQueued(other), c.pearl);
    EXPECT_FALSE(isQueued(scene.shark));
    // No frame has run, so on a win the GameOver object must be made during the event itself.
    EXPECT_EQ(objectsOf<GameOver>().size(), c.win ? 1u : 0u);
    if (c.win) {
        EXPECT_EQ(spriteLabel(firstOf<GameOver>()), "shark-won");
    }
}

// Each of the three sizes meets the same seven others, which makes 21 rows, and one more row tests
// the spelling. A fish that can be eaten is worth the same to each size: 10, 30 or 50 points.
INSTANTIATE_TEST_SUITE_P(
    Table, SharkContactTest,
    testing::Values(
        ContactCase{"small-shark", "little-fish", 10, "eat", false, false, false},
        ContactCase{"small-shark", "small-fish", 0, "", true, false, false},
        ContactCase{"small-shark", "medium-fish", 0, "", true, false, false},
        ContactCase{"small-shark", "Starfish", 15, "starfish", false, false, false},
        ContactCase{"small-shark", "Diver", 0, "", true, false, false},
        ContactCase{"small-shark", "pearl", 0, "yay", false, true, false},
        ContactCase{"small-shark", "bomb", 0, "", true, false, false},
        ContactCase{"medium-shark", "little-fish", 10, "eat", false, false, false},
        ContactCase{"medium-shark", "small-fish", 30, "eat", false, false, false},
        ContactCase{"medium-shark", "medium-fish", 0, "", true, false, false},
        ContactCase{"medium-shark", "Starfish", 15, "starfish", false, false, false},
        ContactCase{"medium-shark", "Diver", 0, "", true, false, false},
        ContactCase{"medium-shark", "pearl", 0, "yay", false, true, false},
        ContactCase{"medium-shark", "bomb", 0, "", true, false, false},
        ContactCase{"large-shark", "little-fish", 10, "eat", false, false, false},
        ContactCase{"large-shark", "small-fish", 30, "eat", false, false, false},
        ContactCase{"large-shark", "medium-fish", 50, "eat", false, false, false},
        ContactCase{"large-shark", "Starfish", 15, "starfish", false, false, false},
        ContactCase{"large-shark", "Diver", 0, "", false, false, true},
        ContactCase{"large-shark", "pearl", 0, "yay", false, true, false},
        ContactCase{"large-shark", "bomb", 0, "", true, false, false},
        // Names are compared exactly: a lower-case starfish is just something that hurts.
        ContactCase{"large-shark", "starfish", 0, "", true, false, false}),
    [](const testing::TestParamInfo<ContactCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique. "large-shark" with "little-fish" becomes "large_shark_little_fish"; "Starfish"
        // and "starfish" stay apart by their case.
        std::string name = std::string(info.param.size) + "_" + info.param.other;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// The life counter is left at its starting value of 1. The fatal contact only queues the shark;
// the lost game appears when the queued deletion is carried out in the next frame.
TEST(SharkTest, DamageOnTheLastLifeRemovesTheSharkAndLosesTheGame) {
    SharkScene scene;
    auto* bomb = new mv::Object;
    bomb->setType("bomb");
    const mv::EventCollision collision(bomb, scene.shark, scene.shark->getPosition());
    scene.shark->handleEvent(&collision);
    // A second fatal contact in the same frame must not end the game twice, which the count of one
    // GameOver below confirms.
    scene.shark->handleEvent(&collision);

    EXPECT_TRUE(isQueued(scene.shark));
    // The counter is not lowered for the last life, and neither the sound nor the log line of an
    // ordinary loss appears.
    EXPECT_EQ(scene.life->getValue(), 1);
    EXPECT_EQ(playCount("hit"), 0);
    EXPECT_FALSE(testfiles::logHas("Life lost"));
    EXPECT_TRUE(objectsOf<GameOver>().empty());

    // The shark is deleted in this frame, so from here on it is looked up in the world and
    // scene.shark is not touched.
    scene.driver.runFrame();
    EXPECT_EQ(firstOf<Shark>(), nullptr);
    ASSERT_EQ(objectsOf<GameOver>().size(), 1u);
    EXPECT_EQ(spriteLabel(firstOf<GameOver>()), "gameover");
    EXPECT_EQ(playCount("game over"), 1);
}

// Neither party is the shark, so hit() returns 0. The fish brings no points and the bomb, fatal on
// one life, does not remove the shark.
TEST(SharkTest, AContactWithoutASharkIsNotItsBusiness) {
    SharkScene scene;
    auto* fish = new mv::Object;
    fish->setType("little-fish");
    auto* bomb = new mv::Object;
    bomb->setType("bomb");
    const mv::EventCollision collision(fish, bomb, mv::Vec2());
    EXPECT_EQ(scene.shark->hit(&collision), 0);
    EXPECT_EQ(scene.points->getValue(), 0);
    EXPECT_FALSE(isQueued(scene.shark));
}

// Facing comes from comparing the new x with the old one: only a larger x turns the shark right.
// Half a cell is enough, as the last move from 40.5 to 41 shows.
TEST(SharkTest, FollowsTheMouseAndFacesTheWayItLastMoved) {
    SharkScene scene;
    struct Move {
        mv::Vec2 to;
        const char* sprite;
    };
    const Move moves[] = {
        {mv::Vec2(90, 10), "small-shark-right"},
        // Straight down counts as turning left.
        {mv::Vec2(90, 30), "small-shark-left"},
        {mv::Vec2(40.5f, 30), "small-shark-left"},
        {mv::Vec2(41, 2), "small-shark-right"},
    };
    for (const Move& move : moves) {
        scene.driver.moveMouse(move.to);
        EXPECT_EQ(scene.shark->getPosition(), move.to);
        EXPECT_EQ(spriteLabel(scene.shark), move.sprite);
        // Turning swaps the picture, but the collision box must keep the width of the small shark.
        EXPECT_FLOAT_EQ(scene.shark->getBounds().getWidth(), fixture::SMALL_SHARK_WIDTH);
    }
    // The click carries a position of its own, and the shark must ignore it: only mouse movement
    // steers. Its speed stays 0, so it does not drift between movements.
    scene.driver.clickMouse(mv::Vec2(5, 5));
    EXPECT_EQ(scene.shark->getPosition(), mv::Vec2(41, 2));
    EXPECT_EQ(scene.shark->getSpeed(), 0);
}

TEST(SharkTest, GrowsOnTheStepAfterTheScoreAndShowsItsNewSizeAtOnce) {
    SharkScene scene;
    // Moves left from the starting column 80, which fixes the facing that the medium picture is
    // checked for further down.
    scene.driver.moveMouse(mv::Vec2(70, 24));
    // One point below the threshold must change nothing, even after a full step.
    scene.points->setValue(MEDIUM_SHARK_POINTS - 1);
    scene.driver.runFrame();
    EXPECT_EQ(scene.shark->getType(), "small-shark");

    EXPECT_EQ(playCount("boost"), 0);

    // Setting the score alone does not grow the shark; its next step compares the score with the
    // threshold.
    scene.points->setValue(MEDIUM_SHARK_POINTS);
    EXPECT_EQ(scene.shark->getType(), "small-shark");
    scene.driver.runFrame();
    EXPECT_EQ(scene.shark->getType(), "medium-shark");
    EXPECT_EQ(playCount("boost"), 1) << "growing is heard";
    scene.driver.runFrames(3);
    EXPECT_EQ(playCount("boost"), 1) << "once, not on every step at that size";
    // The picture keeps the facing of the last movement, to the left here.
    EXPECT_EQ(spriteLabel(scene.shark), "medium-shark-left");
    // The collision box has to grow with the picture, or contacts would still be judged by the
    // small shark's size.
    EXPECT_FLOAT_EQ(scene.shark->getBounds().getWidth(), fixture::MEDIUM_SHARK_WIDTH);
    EXPECT_FLOAT_EQ(scene.shark->getBounds().getHeight(), fixture::MEDIUM_SHARK_HEIGHT);

    // Moving right from 70 to 75 first shows that the large picture takes the newest facing.
    scene.driver.moveMouse(mv::Vec2(75, 24));
    scene.points->setValue(LARGE_SHARK_POINTS);
    scene.driver.runFrame();
    EXPECT_EQ(scene.shark->getType(), "large-shark");
    EXPECT_EQ(spriteLabel(scene.shark), "large-shark-right");
    EXPECT_FLOAT_EQ(scene.shark->getBounds().getWidth(), fixture::LARGE_SHARK_WIDTH);
    EXPECT_EQ(playCount("boost"), 2);
}

TEST(SharkTest, SetsOffFiveBombsAndCallsOneDiverOnce) {
    SharkScene scene;
    // One threshold acts per step: the bombs take the step, the growth comes on the next one.
    scene.points->setValue(BOMBING_POINTS);
    scene.driver.runFrame();
    EXPECT_EQ(objectsOf<Bomb>().size(), 5u);
    EXPECT_EQ(scene.shark->getType(), "small-shark");
    // This score is already high enough for the large shark, so the growth goes straight there
    // from small.
    scene.driver.runFrame();
    EXPECT_EQ(scene.shark->getType(), "large-shark");

    scene.points->setValue(DIVER_POINTS);
    scene.driver.runFrame();
    EXPECT_EQ(objectsOf<Diver>().size(), 1u);
    // The score stays above both thresholds for these steps, so a trigger that did not remember
    // having fired would add more bombs or divers.
    scene.driver.runFrames(20);

    EXPECT_EQ(objectsOf<Bomb>().size(), 5u);
    EXPECT_EQ(objectsOf<Diver>().size(), 1u);
    EXPECT_EQ(testfiles::logCount("Bombing"), 1);
    EXPECT_EQ(testfiles::logCount("Diver created"), 1);
    EXPECT_EQ(testfiles::logCount("Diver enter"), 1);
    EXPECT_LT(logIndex("Diver created"), logIndex("Diver enter"));
}

// With no Points object in the world, a step has no score to read: it returns 0 and the shark
// stays small.
TEST(SharkTest, WithoutAScoreCounterNothingHappensOnItsSteps) {
    GameDriver driver;
    driver.loadFixtureAssets();
    auto* shark = new Shark;
    EXPECT_EQ(shark->step(), 0);
    driver.runFrames(5);
    EXPECT_EQ(shark->getType(), "small-shark");
}

// No assets are loaded here, so the constructor logs the missing sprite. Following the mouse and
// growing depend on position and type, and must work without a picture.
TEST(SharkTest, MissingPicturesAreLoggedAndTheSharkStillPlays) {
    GameDriver driver;
    auto* points = new Points;
    auto* shark = new Shark;
    new Life;
    EXPECT_TRUE(testfiles::logHas("Shark::Shark(): Error! Unable to find sprite"));
    driver.moveMouse(mv::Vec2(20, 20));
    EXPECT_EQ(shark->getPosition(), mv::Vec2(20, 20));
    points->setValue(MEDIUM_SHARK_POINTS);
    driver.runFrame();
    EXPECT_EQ(shark->getType(), "medium-shark");
    EXPECT_EQ(shark->getAnimation().getSprite(), nullptr);
}
