/*
 * Checks the score, the lives and the milestone notices through their values, their text on the
 * screen, the sounds played and the objects that appear. Tests change the score by setValue or by
 * a view event, and then run frames so that the world can react to it. A DrawnText gathers what is
 * drawn from the time it is made, so it is made or cleared just before the frame under test.
 * Sounds are often compared as a difference, because earlier frames may have played them.
 */
#include "DrawnText.h"
#include "GameDriver.h"
#include "WorldQuery.h"

#include "Game.h"
#include "creatures/Bomb.h"
#include "creatures/Diver.h"
#include "creatures/Fish.h"
#include "creatures/Pearl.h"
#include "creatures/Shark.h"
#include "screens/Life.h"
#include "screens/MilestoneNotice.h"
#include "screens/PlayHelpers.h"
#include "screens/Notice.h"
#include "screens/Points.h"

#include "TestFiles.h"

#include <morvane/audio/Sound.h>
#include <morvane/core/Color.h>
#include <morvane/world/ViewObject.h>
#include <morvane/resources/ResourceManager.h>
#include <morvane/app/GameManager.h>
#include <morvane/core/Keyboard.h>
#include <morvane/world/EventKeyboard.h>
#include <morvane/world/EventStep.h>
#include <morvane/world/EventView.h>
#include <morvane/world/WorldManager.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The -1 keeps a sound that was never loaded apart from one that was loaded and not played.
int playCount(const std::string& label) {
    const mv::Sound* sound = mv::ResourceManager::getInstance().getSound(label);
    return sound ? sound->getPlayCount() : -1;
}

} // namespace

TEST(CounterTest, ScoreAtTheTopRightAndLivesAtTheTopLeft) {
    GameDriver driver;
    auto* points = new Points;
    auto* life = new Life;
    EXPECT_EQ(points->getType(), "Points");
    EXPECT_EQ(points->getDisplayText(), " Points 0 ");
    EXPECT_EQ(points->getColor(), mv::WHITE);
    // The centres lie at five sixths and one sixth of the 160 columns, about 133.3 and 26.7, hence
    // the tolerance.
    EXPECT_NEAR(points->getPosition().getX(), 160.0f * 5 / 6, 1e-4);
    EXPECT_FLOAT_EQ(points->getPosition().getY(), 1);
    EXPECT_EQ(life->getType(), "Life");
    EXPECT_EQ(life->getDisplayText(), " Life 1 ");
    EXPECT_EQ(life->getColor(), mv::RED);
    EXPECT_NEAR(life->getPosition().getX(), 160.0f / 6, 1e-4);
    EXPECT_FLOAT_EQ(life->getPosition().getY(), 1);
}

TEST(CounterTest, OnlyTheScoreAnswersViewEvents) {
    GameDriver driver;
    auto* points = new Points;
    auto* life = new Life;
    const mv::EventView score(POINTS_STRING, 10);
    const mv::EventView lives("Life", 5);
    mv::WorldManager::getInstance().broadcastEvent(&score);
    // Two events of 10 give 20, so an event adds to the score unless it says otherwise.
    mv::WorldManager::getInstance().broadcastEvent(&score);
    EXPECT_EQ(points->getValue(), 20);
    // Even an event with its own name is left unanswered: the 0 says so, and the value stays at 1.
    EXPECT_EQ(life->handleEvent(&lives), 0);
    EXPECT_EQ(life->handleEvent(&score), 0);
    EXPECT_EQ(life->getValue(), 1);
}

// The event comes from a function because googletest copies its parameters, and a unique_ptr
// cannot be copied.
struct PlainCounterCase {
    const char* name;
    // Builds the event the counter is sent.
    std::unique_ptr<mv::Event> (*event)();
};

void PrintTo(const PlainCounterCase& c, std::ostream* out) { *out << c.name; }

// Returns the base type, so that its result fits the function pointer of PlainCounterCase.
std::unique_ptr<mv::Event> keyPress(mv::Keyboard::Key key) {
    auto keyboard = std::make_unique<mv::EventKeyboard>();
    keyboard->setKey(key);
    keyboard->setAction(mv::KEY_PRESSED);
    return keyboard;
}

class PlainCounterTest : public testing::TestWithParam<PlainCounterCase> {};

// The score counter answers each event as a ViewObject captioned "Points" does, and the keys of a
// game (pausing, quitting) are not its business.
TEST_P(PlainCounterTest, TheScoreAnswersEveryEventAsAViewObjectDoes) {
    GameDriver driver;
    driver.loadFixtureAssets();
    auto* points = new Points;
    // The plain ViewObject is the yardstick: same caption, same value, same event. The test
    // therefore needs no expected numbers of its own.
    auto* plain = new mv::ViewObject;
    plain->setCaption(POINTS_STRING);
    points->setValue(40);
    plain->setValue(40);
    const std::unique_ptr<mv::Event> event = GetParam().event();
    EXPECT_EQ(points->handleEvent(event.get()), plain->handleEvent(event.get()));
    EXPECT_EQ(points->getValue(), plain->getValue());
    EXPECT_FALSE(mv::GameManager::getInstance().isPaused());
    EXPECT_FALSE(driver.hasQuit());
    // It draws its text and nothing else.
    DrawnText drawn;
    // Taken out before the frame, so that the cells counted below come from the score counter
    // alone.
    mv::WorldManager::getInstance().queueDeletion(plain);
    driver.runFrame();
    EXPECT_EQ(drawn.cells().size(), points->getDisplayText().size());
}

INSTANTIATE_TEST_SUITE_P(
    Events, PlainCounterTest,
    testing::Values(PlainCounterCase{"Step", [] { return std::unique_ptr<mv::Event>(new mv::EventStep(7)); }},
                    PlainCounterCase{"Space", [] { return keyPress(mv::Keyboard::SPACE); }},
                    PlainCounterCase{"Escape", [] { return keyPress(mv::Keyboard::ESCAPE); }},
                    PlainCounterCase{"ScoreAdded",
                                     [] { return std::unique_ptr<mv::Event>(new mv::EventView(POINTS_STRING, 5)); }},
                    PlainCounterCase{"ScoreSet",
                                     [] {
                                         auto view = std::make_unique<mv::EventView>(POINTS_STRING, 5);
                                         // The default is to add, so this has to be switched off
                                         // for the case that sets the score.
                                         view->setDelta(false);
                                         return std::unique_ptr<mv::Event>(std::move(view));
                                     }},
                    PlainCounterCase{"OtherTag",
                                     [] { return std::unique_ptr<mv::Event>(new mv::EventView("Life", 5)); }}),
    [](const testing::TestParamInfo<PlainCounterCase>& info) { return std::string(info.param.name); });

// No assets are loaded here, so there is no sound to play. Starting from three lives keeps the
// loss away from the last one.
TEST(CounterTest, LosingALifeWithoutItsSoundStillCounts) {
    GameDriver driver;
    auto* life = new Life;
    life->setValue(3);
    life->loseLife();
    EXPECT_EQ(life->getValue(), 2);
}

TEST(CounterTest, LivesGoOneTwoThreeTwoWithTwoPearlsAndABomb) {
    GameDriver driver;
    driver.loadFixtureAssets();
    new Points;
    auto* shark = new Shark;
    auto* life = new Life;
    std::vector<int> lives = {life->getValue()};
    // Notes a value only when it differs from the last one noted, so the list is the history of
    // changes however many frames pass between them.
    auto watch = [&] {
        if (life->getValue() != lives.back())
            lives.push_back(life->getValue());
    };

    // Pearls made where the shark lies: their own drift finds it on the next move.
    for (int i = 0; i < 2; ++i) {
        new Pearl(shark->getPosition());
        driver.runFrame();
        watch();
        driver.runFrame();
        // Each pearl must be gone before the next is made, or one pearl might be counted twice.
        EXPECT_TRUE(objectsOf<Pearl>().empty());
    }
    // A bomb dropped just above the shark.
    auto* bomb = new Bomb;
    bomb->setPosition(shark->getPosition() + mv::Vec2(0, -4));
    // The fourth entry is the change the bomb brings. The slowest bomb moves 0.10 a frame, or 10
    // cells in 100 frames, which is enough for the 4 cells above the shark.
    EXPECT_TRUE(driver.runUntil([&] { watch(); return lives.size() == 4; }, 100));

    EXPECT_EQ(lives, (std::vector<int>{1, 2, 3, 2}));
    EXPECT_EQ(playCount("yay"), 2);
    EXPECT_EQ(playCount("hit"), 1);
    EXPECT_EQ(testfiles::logCount("Life lost"), 1);
    EXPECT_NE(firstOf<Shark>(), nullptr);
    // The bomb is gone and another falls in its place.
    driver.runFrame();
    ASSERT_EQ(objectsOf<Bomb>().size(), 1u);
    // The new bomb has already made one move in this frame, so it is one step of its own speed
    // below -5.
    EXPECT_FLOAT_EQ(firstOf<Bomb>()->getPosition().getY(), -5 + firstOf<Bomb>()->getSpeed());
}

// The words are the part of the notice that tells it from the others. arrivals takes no arguments
// and looks at the world when it is called, so the same function serves before and after the
// threshold.
struct NoticeCase {
    const char* name;
    int threshold;
    const char* words;
    int color;
    // What the notice announces, counted in the world.
    std::size_t (*arrivals)();
    std::size_t arrived;
    // Whether the shark grows there, to the sound "boost".
    bool grows;
};

// Brings the count to the type that arrivals must return, the same as that of a list's size.
std::size_t sharksOfType(const char* type) { return static_cast<std::size_t>(countOfType(type)); }

void PrintTo(const NoticeCase& c, std::ostream* out) { *out << c.name; }

class ScoreNoticeTest : public testing::TestWithParam<NoticeCase> {};

TEST_P(ScoreNoticeTest, ShowsForTwoSecondsFromTheStepItsThresholdIsReached) {
    const NoticeCase& c = GetParam();
    GameDriver driver;
    driver.loadFixtureAssets();
    ASSERT_TRUE(driver.startGame());
    Points* points = firstOf<Points>();
    const MilestoneNotice* notice = &milestoneNotice();
    points->setValue(c.threshold - 10);
    DrawnText screen;
    driver.runFrames(5);
    // Looks for this notice's words and not for an empty notice, as a score just below a later
    // threshold may already have brought up an earlier notice.
    EXPECT_EQ(notice->getNotice().find(c.words), std::string::npos);
    EXPECT_EQ(screen.row(4).find(c.words), std::string::npos);
    EXPECT_EQ(c.arrivals(), 0u);

    // The last ten points, as a little fish gives them.
    const int boostsBefore = playCount("boost");
    const mv::EventView score(POINTS_STRING, LITTLE_FISH_POINTS);
    mv::WorldManager::getInstance().broadcastEvent(&score);
    // Forgets the five frames before, so that row 4 shows what the frame reaching the threshold
    // drew.
    screen.clear();
    driver.runFrame();
    EXPECT_NE(notice->getNotice().find(c.words), std::string::npos) << notice->getNotice();
    // Index 1, because the text begins with a space as the counters' texts do.
    EXPECT_EQ(notice->getNotice().find(std::to_string(c.threshold) + " points: "), 1u) << notice->getNotice();
    const std::string row = screen.row(4);
    EXPECT_NE(row.find(c.words), std::string::npos) << row;
    EXPECT_EQ(screen.colorOf(4, c.words[0]), c.color);
    // In the same step as what it announces.
    EXPECT_EQ(c.arrivals(), c.arrived);
    EXPECT_EQ(playCount("boost"), boostsBefore + (c.grows ? 1 : 0));

    // Starts at 1 for the frame that has just shown the notice.
    int shown = 1;
    // The bound ends the loop when a notice never goes away, and the count below then fails
    // instead of the test hanging.
    while (shown < 5 * NOTICE_STEPS && notice->getNotice() != "") {
        driver.runFrame();
        // The frame in which the notice disappears adds nothing, so the total is exactly the
        // number of frames that showed it.
        shown += notice->getNotice() != "";
    }
    EXPECT_EQ(shown, NOTICE_STEPS);
    screen.clear();
    driver.runFrames(100);
    EXPECT_EQ(notice->getNotice(), "") << "shown once only";
    EXPECT_EQ(screen.row(4).find(c.words), std::string::npos);
}

// The five in the Bombs case is the number that start together at the threshold. The two growth
// cases count sharks by type, since the growing shark changes its type, and these are also the
// cases that play "boost".
INSTANTIATE_TEST_SUITE_P(
    Thresholds, ScoreNoticeTest,
    // The fixture's fish have the colours of the game's own: yellow, green and magenta.
    testing::Values(NoticeCase{"Medium", MEDIUM_SHARK_POINTS, "you grew! Now the green fish are food too.", mv::GREEN,
                               [] { return sharksOfType("medium-shark"); }, 1, true},
                    NoticeCase{"Large", LARGE_SHARK_POINTS, "you grew again! Now every fish is food.", mv::MAGENTA,
                               [] { return sharksOfType("large-shark"); }, 1, true},
                    NoticeCase{"Bombs", BOMBING_POINTS, "bombs are falling", mv::RED,
                               [] { return objectsOf<Bomb>().size(); }, 5, false},
                    NoticeCase{"Diver", DIVER_POINTS, "the diver swims in", mv::YELLOW,
                               [] { return objectsOf<Diver>().size(); }, 1, false}),
    [](const testing::TestParamInfo<NoticeCase>& info) { return std::string(info.param.name); });

TEST(ScoreNoticeTest, OfMilestonesPassedTogetherOnlyTheLastIsTold) {
    GameDriver driver;
    driver.loadFixtureAssets();
    auto* points = new Points;
    new Shark;
    new Life;
    MilestoneNotice milestones;
    // There is no startGame() here, so the notice has to be added to the world by hand before it
    // can follow the score.
    ASSERT_EQ(mv::WorldManager::getInstance().addStagehand(&milestones), 0);
    const MilestoneNotice* notice = &milestones;
    // The score jumps from 0 past both growth thresholds in one go, so several milestones fall due
    // in the same step.
    points->setValue(BOMBING_POINTS);
    driver.runFrame();
    EXPECT_NE(notice->getNotice().find("bombs are falling"), std::string::npos) << notice->getNotice();
    // The growth the score skipped past comes without a notice of its own.
    driver.runFrames(3);
    EXPECT_EQ(countOfType("large-shark"), 1);
    EXPECT_NE(notice->getNotice().find("bombs are falling"), std::string::npos) << notice->getNotice();
    // A shark that grew through the medium size would have played the sound twice.
    EXPECT_EQ(playCount("boost"), 1) << "one growth, small to large";
}

namespace {

// Drops a bomb onto a cell and keeps it there, as if it were falling through the counters.
void hangBombAt(mv::Vec2 position) {
    auto* bomb = new Bomb;
    bomb->setPosition(position);
    // Without this the next frame would move the bomb off the row that it is meant to cover.
    bomb->setSpeed(0);
}

// The screen column of the first cell of a counter's text.
int firstColumn(const mv::ViewObject* counter) {
    // The text is centred on the position, and half its length is rounded down. For " Points 1245
    // " that is 13 / 2 = 6, so from 133.33 the first column is 127.
    const int half = static_cast<int>(counter->getDisplayText().size()) / 2;
    return static_cast<int>(std::lround(counter->getPosition().getX() - static_cast<float>(half)));
}

} // namespace

TEST(HudTest, CountersAndNoticesStayWholeUnderBombsAndFish) {
    GameDriver driver;
    driver.loadFixtureAssets();
    ASSERT_TRUE(driver.startGame());
    Points* points = firstOf<Points>();
    Life* life = firstOf<Life>();
    points->setValue(1245);
    driver.runFrame();
    // An empty notice would be found in whatever row is drawn, and the check below would then
    // prove nothing.
    ASSERT_NE(milestoneNotice().getNotice(), "");
    const std::string notice = milestoneNotice().getNotice();
    // The bombs come later in the world's list than the counters, in the same front layer, and
    // the fish lie under them all.
    const int pointsColumn = firstColumn(points);
    const int lifeColumn = firstColumn(life);
    // One column further on, past the leading space, the bomb lies over the first letter. Over the
    // space alone it could hide less of the text.
    hangBombAt(mv::Vec2(static_cast<float>(pointsColumn + 1), 1));
    hangBombAt(mv::Vec2(static_cast<float>(lifeColumn + 1), 1));
    hangBombAt(mv::Vec2(80, 4));
    (new Fish("medium-fish"))->setPosition(mv::Vec2(80, 4));

    // Made after the bombs and the fish are in place, so it sees just the frame in which they
    // compete with the text.
    DrawnText screen;
    driver.runFrame();
    EXPECT_NE(screen.row(4).find(notice), std::string::npos) << screen.row(4);
    // The counters come last in their layer, so they read whole over the bombs.
    const std::string row = screen.row(1);
    // The casts give both pointers one type, which the braced list needs in order to be looped
    // over.
    for (const mv::ViewObject* counter : {static_cast<const mv::ViewObject*>(points), static_cast<const mv::ViewObject*>(life)}) {
        const std::string text = counter->getDisplayText();
        // Compares the exact columns of the counter, spaces included, so a single cell covered by
        // a bomb fails the test. A row that is too short makes substr throw, which fails it as
        // well.
        EXPECT_EQ(row.substr(static_cast<std::size_t>(firstColumn(counter)), text.size()), text) << row;
    }
}
