#include "DrawnText.h"
#include "GameDriver.h"
#include "WorldQuery.h"

#include "creatures/Bomb.h"
#include "creatures/Diver.h"
#include "creatures/Pearl.h"
#include "creatures/Shark.h"
#include "Game.h"
#include "screens/Life.h"
#include "screens/Notice.h"
#include "screens/Points.h"

#include "TestFiles.h"

#include <morvane/audio/Sound.h>
#include <morvane/display/Color.h>
#include <morvane/resources/ResourceManager.h>
#include <morvane/world/EventView.h>
#include <morvane/world/WorldManager.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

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
    mv::WorldManager::getInstance().broadcastEvent(&score);
    EXPECT_EQ(points->getValue(), 20);
    EXPECT_EQ(life->handleEvent(&lives), 0);
    EXPECT_EQ(life->handleEvent(&score), 0);
    EXPECT_EQ(life->getValue(), 1);
}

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
        EXPECT_TRUE(objectsOf<Pearl>().empty());
    }
    // A bomb dropped just above the shark.
    auto* bomb = new Bomb;
    bomb->setPosition(shark->getPosition() + mv::Vec2(0, -4));
    EXPECT_TRUE(driver.runUntil([&] { watch(); return lives.size() == 4; }, 100));

    EXPECT_EQ(lives, (std::vector<int>{1, 2, 3, 2}));
    EXPECT_EQ(playCount("yay"), 2);
    EXPECT_EQ(playCount("hit"), 1);
    EXPECT_EQ(testfiles::logCount("Life lost"), 1);
    EXPECT_NE(firstOf<Shark>(), nullptr);
    // The bomb is gone and another falls in its place.
    driver.runFrame();
    ASSERT_EQ(objectsOf<Bomb>().size(), 1u);
    EXPECT_FLOAT_EQ(firstOf<Bomb>()->getPosition().getY(), -5 + firstOf<Bomb>()->getSpeed());
}

struct NoticeCase {
    const char* name;
    int threshold;
    const char* words;
    int color;
    // What the notice announces, counted in the world.
    std::size_t (*arrivals)();
    std::size_t arrived;
};

void PrintTo(const NoticeCase& c, std::ostream* out) { *out << c.name; }

class ScoreNoticeTest : public testing::TestWithParam<NoticeCase> {};

TEST_P(ScoreNoticeTest, ShowsForTwoSecondsFromTheStepItsThresholdIsReached) {
    const NoticeCase& c = GetParam();
    GameDriver driver;
    driver.loadFixtureAssets();
    createOpeningScene();
    driver.pressKey(mv::Keyboard::P);
    ASSERT_TRUE(driver.runUntil([] { return firstOf<Shark>() != nullptr; }, 100));
    Points* points = firstOf<Points>();
    points->setValue(c.threshold - 10);
    DrawnText screen;
    driver.runFrames(5);
    EXPECT_EQ(points->getNotice().find(c.words), std::string::npos);
    EXPECT_EQ(screen.row(4).find(c.words), std::string::npos);
    EXPECT_EQ(c.arrivals(), 0u);

    // The last ten points, as a little fish gives them.
    const mv::EventView score(POINTS_STRING, LITTLE_FISH_POINTS);
    mv::WorldManager::getInstance().broadcastEvent(&score);
    screen.clear();
    driver.runFrame();
    EXPECT_NE(points->getNotice().find(c.words), std::string::npos) << points->getNotice();
    const std::string row = screen.row(4);
    EXPECT_NE(row.find(c.words), std::string::npos) << row;
    EXPECT_EQ(screen.colorOf(4, c.words[0]), c.color);
    // In the same step as what it announces.
    EXPECT_EQ(c.arrivals(), c.arrived);

    int shown = 1;
    while (shown < 5 * NOTICE_STEPS && points->getNotice() != "") {
        driver.runFrame();
        shown += points->getNotice() != "";
    }
    EXPECT_EQ(shown, NOTICE_STEPS);
    screen.clear();
    driver.runFrames(100);
    EXPECT_EQ(points->getNotice(), "") << "shown once only";
    EXPECT_EQ(screen.row(4).find(c.words), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, ScoreNoticeTest,
    testing::Values(NoticeCase{"Bombs", BOMBING_POINTS, "bombs are falling", mv::RED,
                               [] { return objectsOf<Bomb>().size(); }, 5},
                    NoticeCase{"Diver", DIVER_POINTS, "the diver swims in", mv::YELLOW,
                               [] { return objectsOf<Diver>().size(); }, 1}),
    [](const testing::TestParamInfo<NoticeCase>& info) { return std::string(info.param.name); });
