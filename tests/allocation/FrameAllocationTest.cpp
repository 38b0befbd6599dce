// Counts the heap allocations of steady play. The global operator new is replaced in this binary
// alone, so the count never disturbs the other tests.

#include "CountedNew.h"
#include "GameDriver.h"
#include "WorldQuery.h"

#include "Game.h"
#include "creatures/Shark.h"
#include "screens/Life.h"

#include "core/Names.h"

#include <gtest/gtest.h>

#include <cmath>

#include <execinfo.h>
#include <unistd.h>

namespace {

// Only the thread that sets it is counted: the engine and the game run on the main thread.
thread_local bool counting = false;
thread_local bool insideCounter = false;
long allocations = 0;

// Where the first allocations came from, to name the culprit when the count is not zero.
constexpr int KEPT_STACKS = 6;
constexpr int STACK_DEPTH = 20;
void* stacks[KEPT_STACKS][STACK_DEPTH];
int stackDepths[KEPT_STACKS];

} // namespace

void noteAllocation() {
    if (!counting || insideCounter)
        return;
    insideCounter = true;
    if (allocations < KEPT_STACKS)
        stackDepths[allocations] = backtrace(stacks[allocations], STACK_DEPTH);
    ++allocations;
    insideCounter = false;
}

namespace {

// Sweeps the mouse round the middle of the tank, a cell or two a frame, so that the shark turns
// both ways and meets whatever swims there. It allocates nothing itself.
class CirclingPlayer : public Player {
public:
    void play(GameDriver& driver) override {
        const float angle = 0.05f * static_cast<float>(driver.getFrame());
        driver.moveMouse(mv::Vec2(80 + 40 * std::cos(angle), 24 + 14 * std::sin(angle)));
    }
};

// The number the next object will get; objects are numbered in the order they are made.
int nextObjectId() {
    const mv::Object probe;
    return probe.getId() + 1;
}

} // namespace

TEST(FrameAllocationTest, SteadyPlayAllocatesNothingButTheObjectsItCreates) {
    GameDriver driver;
    driver.loadFixtureAssets();
    createOpeningScene();
    driver.pressKey(mv::Keyboard::P);
    ASSERT_TRUE(driver.runUntil([] { return firstOf<Shark>() != nullptr; }, 300));
    // Lives enough for every hit, so that the game goes on for the whole count.
    ASSERT_NE(firstOf<Life>(), nullptr);
    firstOf<Life>()->setValue(1000000);
    CirclingPlayer player;
    driver.setPlayer(&player);
    driver.runFrames(1000 / mv::FRAME_PERIOD_MS);
    // A name's first use takes its one lasting copy; the names the game gives its objects as it
    // goes (the fish kinds, the shark's sizes) are taken before the count.
    for (const std::string& name : {FISH_NAMES[0], FISH_NAMES[1], FISH_NAMES[2], SMALL_SHARK, MEDIUM_SHARK, LARGE_SHARK})
        mv::internName(name);
    // Loads what taking a backtrace needs before the count starts.
    void* warmUp[1];
    backtrace(warmUp, 1);

    const int firstNewId = nextObjectId();
    const int lifeBefore = firstOf<Life>()->getValue();
    counting = true;
    driver.runFrames(300);
    counting = false;
    const int created = nextObjectId() - 1 - firstNewId;

    EXPECT_NE(firstOf<Shark>(), nullptr);
    EXPECT_LT(firstOf<Life>()->getValue(), lifeBefore) << "the shark should have met things that hurt it";
    // Each object made is one allocation of its own; nothing else may allocate.
    EXPECT_EQ(allocations - created, 0) << allocations << " allocations in 300 frames, " << created
                                        << " of them objects made; the first ones came from:";
    if (allocations != created)
        for (int i = 0; i < KEPT_STACKS && i < allocations; ++i) {
            std::fprintf(stderr, "--- allocation %d\n", i + 1);
            backtrace_symbols_fd(stacks[i], stackDepths[i], STDERR_FILENO);
        }
}
