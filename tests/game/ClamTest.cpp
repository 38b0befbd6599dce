#include "GameDriver.h"
#include "WorldQuery.h"

#include "creatures/Clam.h"
#include "creatures/Pearl.h"

#include "TestFiles.h"

#include <morvane/world/EventStep.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int OPENING_PERIOD = 900;

// What the clam looked like at the end of one frame.
struct ClamFrame {
    std::string sprite;
    int index;
    int pearls;
};

ClamFrame look(const Clam* clam) {
    return ClamFrame{spriteLabel(clam), clam->getAnimation().getIndex(), static_cast<int>(objectsOf<Pearl>().size())};
}

} // namespace

TEST(ClamTest, OpensEveryNineHundredStepsAndMakesOnePearlAtFrameThree) {
    GameDriver driver;
    driver.loadFixtureAssets();
    auto* clam = new Clam;
    EXPECT_EQ(clam->getPosition(), mv::Vec2(80, 44));
    EXPECT_EQ(clam->getCollisionMode(), mv::INTANGIBLE);

    driver.runFrames(OPENING_PERIOD - 1);
    EXPECT_EQ(spriteLabel(clam), "c-clam");
    EXPECT_TRUE(objectsOf<Pearl>().empty());

    // Frame by frame through the opening: the step opens the clam, the drawing moves it on.
    std::vector<ClamFrame> frames;
    while (frames.size() < 20) {
        driver.runFrame();
        frames.push_back(look(clam));
    }
    int pearlFrame = -1;
    int closeFrame = -1;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (pearlFrame < 0 && frames[i].pearls > 0)
            pearlFrame = static_cast<int>(i);
        if (closeFrame < 0 && i > 0 && frames[i].sprite == "c-clam")
            closeFrame = static_cast<int>(i);
    }
    EXPECT_EQ(frames[0].sprite, "clam");
    // The step of a frame sees the index the previous frame's drawing left: the pearl comes with
    // the first step that sees frame 3, the closing with the first that sees the last frame.
    ASSERT_GT(pearlFrame, 0);
    EXPECT_EQ(frames[pearlFrame - 1].index, 3);
    EXPECT_EQ(pearlFrame, 3 * fixture::CLAM_SLOWDOWN);
    ASSERT_GT(closeFrame, 0);
    EXPECT_EQ(frames[closeFrame - 1].index, fixture::CLAM_FRAMES - 1);
    EXPECT_EQ(closeFrame, (fixture::CLAM_FRAMES - 1) * fixture::CLAM_SLOWDOWN);
    // Frame 3 is on screen for two steps, and still only one pearl is made.
    EXPECT_EQ(frames.back().pearls, 1);
    EXPECT_EQ(testfiles::logCount("Pearl created"), 1);
    const Pearl* pearl = firstOf<Pearl>();
    EXPECT_EQ(pearl->getLayer(), 3);
    EXPECT_EQ(pearl->getCollisionMode(), mv::PASSABLE);
    EXPECT_NEAR(pearl->getPosition().getX(), 80, 1e-4);
    EXPECT_NEAR(pearl->getPosition().getY(), 44, 0.1);

    // Closed again until the next multiple of 900, when it opens and makes the next pearl.
    driver.runFrames(2 * OPENING_PERIOD - 1 - driver.getFrame());
    EXPECT_EQ(spriteLabel(clam), "c-clam");
    driver.runFrame();
    EXPECT_EQ(spriteLabel(clam), "clam");
    driver.runFrames(3 * fixture::CLAM_SLOWDOWN);
    EXPECT_EQ(testfiles::logCount("Pearl created"), 2);
}

TEST(ClamTest, APearlLastsSixtyStepsPerFrameOfItsPicture) {
    GameDriver driver;
    driver.loadFixtureAssets();
    auto* pearl = new Pearl(mv::Vec2(20, 20));
    const int lifetime = 60 * fixture::PEARL_FRAMES;
    driver.runFrames(lifetime - 1);
    ASSERT_EQ(objectsOf<Pearl>().size(), 1u);
    // It sinks, too slowly to see.
    EXPECT_GT(pearl->getPosition().getY(), 20);
    EXPECT_LT(pearl->getPosition().getY(), 20.2f);
    // Marked on its last step, and so gone in the same frame.
    driver.runFrame();
    EXPECT_TRUE(objectsOf<Pearl>().empty());
}

TEST(ClamTest, APearlWithoutAPictureLastsAsLongAsAOneFramePearl) {
    GameDriver driver;
    new Pearl(mv::Vec2(20, 20));
    driver.runFrames(59);
    EXPECT_EQ(objectsOf<Pearl>().size(), 1u);
    driver.runFrame();
    EXPECT_TRUE(objectsOf<Pearl>().empty());
}

struct ClamPicturesCase {
    const char* name;
    bool opening;
    bool closed;
    int pearlsAfterTwoOpenings;
};

void PrintTo(const ClamPicturesCase& c, std::ostream* out) { *out << c.name; }

class ClamPicturesTest : public testing::TestWithParam<ClamPicturesCase> {};

TEST_P(ClamPicturesTest, AMissingPictureNeverLeavesTheClamStuck) {
    const ClamPicturesCase& c = GetParam();
    GameDriver driver;
    if (c.opening)
        testfiles::loadFilledSprite("clam", 5, 9, 3, 1);
    if (c.closed)
        testfiles::loadFilledSprite("c-clam", 1, 9, 3, 1);
    new Clam;
    driver.runFrames(2 * OPENING_PERIOD + 10);
    EXPECT_EQ(testfiles::logCount("Pearl created"), c.pearlsAfterTwoOpenings);
}

INSTANTIATE_TEST_SUITE_P(
    Missing, ClamPicturesTest,
    testing::Values(ClamPicturesCase{"BothPictures", true, true, 2},
                    // Closing fails to change the picture, but the next opening starts it over.
                    ClamPicturesCase{"NoClosedPicture", true, false, 2},
                    // The closed picture has one frame: the clam closes in the step it opens.
                    ClamPicturesCase{"NoOpeningPicture", false, true, 0},
                    ClamPicturesCase{"NoPictures", false, false, 0}),
    [](const testing::TestParamInfo<ClamPicturesCase>& info) { return std::string(info.param.name); });
