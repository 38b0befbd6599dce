/*
 * Runs the game's frame loop on a clock the tests control and checks its pacing, its pauses, the
 * banner shown while paused, and the ways it ends. The fixture plugs a scripted clock into the
 * game manager; objects in the world advance that clock or set the quit flag from their step
 * handlers, and the tests then read the recorded sleeps, steps, drawn cells and log lines. Window
 * events are fed in by hand, since no window opens here. The signal tests change process-wide
 * dispositions, which have to be set before the game starts up.
 */
#include <morvane/app/GameManager.h>
#include <morvane/core/Color.h>
#include <morvane/core/Constants.h>
#include <morvane/core/LogManager.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/input/InputManager.h>
#include <morvane/resources/ResourceManager.h>
#include <morvane/world/EventStep.h>
#include <morvane/world/Object.h>

#include "app/FrameClock.h"
#include "app/FramePacing.h"
#include "app/FrozenFrame.h"
#include "backend/StopRequest.h"
#include "SfmlEvents.h"
#include "TestFiles.h"
#include <morvane/world/WorldManager.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Nanoseconds in a millisecond. The clock counts in nanoseconds but sleeps are asked for in
// milliseconds.
constexpr long long MS = 1000000;

// A clock that only moves when told to, recording every sleep asked of it.
class ScriptedClock : public mv::FrameClock {
public:
    long long nowNanoseconds() override { return now; }
    void sleepMilliseconds(int milliseconds) override {
        sleeps.push_back(milliseconds);
        // A sleep moves the time as well, so the next frame starts where the sleep ended and no
        // real time passes.
        now += milliseconds * MS;
    }
    long long now = 0;
    std::vector<int> sleeps;
};

// Does a frame's "work" by advancing the clock, and ends the run after a number of frames.
class Worker : public mv::Object {
public:
    int handleEvent(const mv::Event* event) override {
        if (event->getType() != mv::STEP_EVENT_TYPE)
            return 0;
        // The cast relies on the type check above.
        steps.push_back(static_cast<const mv::EventStep*>(event)->getStep());
        // The handler gets the zero-based index of the step just recorded, so it is 0 in the first
        // frame. This counts the worker's own steps and not the game's step number.
        if (onStep)
            onStep(static_cast<int>(steps.size()) - 1);
        return 1;
    }
    int draw() override {
        ++draws;
        return 0;
    }
    std::vector<int> steps;
    int draws = 0;
    std::function<void(int)> onStep;
};

class FrameLoopTest : public testing::Test {
protected:
    void SetUp() override {
        game.startUp();
        game.setFrameClock(&clock);
    }
    // The game manager is a singleton and outlives the fixture, while the clock is a member of it.
    // The pointer is taken back before the clock is destroyed.
    void TearDown() override { game.setFrameClock(nullptr); }

    std::vector<std::string> warnings() const {
        std::vector<std::string> lines;
        // rfind with position 0 can match nowhere but at the start of the line, so a line that
        // merely mentions WARNING is not counted.
        for (const std::string& line : testfiles::logLines())
            if (line.rfind("WARNING", 0) == 0)
                lines.push_back(line);
        return lines;
    }

    mv::GameManager& game = mv::GameManager::getInstance();
    ScriptedClock clock;
};

} // namespace

TEST(FramePacingTest, WholeMillisecondReadingsAreSubtracted) {
    // Each reading is cut to whole milliseconds before subtracting. Here 10.9 ms reads as 10 and
    // 11.1 ms as 11, so 0.2 ms of real time counts as 1, while the 0.8 ms of the next line counts
    // as 0.
    EXPECT_EQ(mv::elapsedFrameMilliseconds(10900000, 11100000), 1);
    EXPECT_EQ(mv::elapsedFrameMilliseconds(10100000, 10900000), 0);
    EXPECT_EQ(mv::elapsedFrameMilliseconds(999000, 33000500), 33);
    EXPECT_EQ(mv::wholeMilliseconds(1999999), 1);
}

TEST(FramePacingTest, SleepsOnlyBelowTheFramePeriod) {
    struct Case {
        int elapsed;
        bool tooLong;
        int sleep;
    };
    // The sleep is what is left of 33 ms. A frame of exactly 33 ms already counts as too long and
    // does not sleep.
    for (const Case c : {Case{0, false, 33}, Case{32, false, 1}, Case{33, true, 0}, Case{34, true, 0}}) {
        const mv::FramePacing pacing = mv::paceFrame(c.elapsed, mv::FRAME_PERIOD_MS);
        EXPECT_EQ(pacing.tooLong, c.tooLong) << c.elapsed << " ms";
        EXPECT_EQ(pacing.sleepMilliseconds, c.sleep) << c.elapsed << " ms";
    }
}

TEST_F(FrameLoopTest, FrameTimeDecidesBetweenSleepAndWarning) {
    struct Case {
        long long start;
        long long work;
        std::vector<int> sleeps;
        std::vector<std::string> warnings;
    };
    // Start and work are in nanoseconds. The fourth case works for just 0.2 ms but crosses a
    // millisecond boundary, from 10.9 to 11.1, so it counts as 1 ms and sleeps 32.
    const Case cases[] = {
        {0, 32 * MS, {1}, {}},
        {0, 33 * MS, {}, {"WARNING: Frame took too long! 33 ms"}},
        {0, 34 * MS, {}, {"WARNING: Frame took too long! 34 ms"}},
        {10900000, 200000, {32}, {}},
        // Under 33 ms of real time, but the truncated readings are 33 ms apart.
        {999000, 32001500, {}, {"WARNING: Frame took too long! 33 ms"}},
    };
    for (const Case& c : cases) {
        // warnings() reads the whole log, so the log is restarted to keep the previous case's
        // lines out of this one.
        mv::LogManager::getInstance().shutDown();
        mv::LogManager::getInstance().startUp();
        clock.now = c.start;
        clock.sleeps.clear();
        // The previous case ended by setting the flag, and a run with the flag still set would not
        // do this case's frame.
        game.setQuit(false);
        Worker worker;
        // Spends the frame's time and asks for the end in the same step, so each run is one frame
        // that is still paced.
        worker.onStep = [&](int) {
            clock.now += c.work;
            game.setQuit(true);
        };
        game.run();
        EXPECT_EQ(clock.sleeps, c.sleeps) << "start " << c.start << " work " << c.work;
        EXPECT_EQ(warnings(), c.warnings) << "start " << c.start << " work " << c.work;
    }
}

TEST_F(FrameLoopTest, RunLogsItsStartAndNumbersTheSteps) {
    Worker worker;
    // Quitting in frame 2 lets that frame finish, which gives three steps and three sleeps. The
    // frames do no timed work, so each sleep is the full 33 ms and no warning follows the start
    // lines in the log.
    worker.onStep = [&](int frame) {
        if (frame == 2)
            game.setQuit(true);
    };
    game.run();
    EXPECT_EQ(worker.steps, (std::vector<int>{0, 1, 2}));
    const std::vector<std::string> lines = testfiles::logLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "GameManager is running");
    EXPECT_EQ(lines.back(), "Clock started");
    EXPECT_EQ(clock.sleeps, (std::vector<int>{33, 33, 33}));
}

TEST_F(FrameLoopTest, QuittingInAStepHandlerFinishesThatFrame) {
    Worker worker;
    // Made after the worker, to show that a quit set in one object's handler does not cut off the
    // objects after it.
    Worker later;
    worker.onStep = [&](int) { game.setQuit(true); };
    game.run();
    EXPECT_EQ(worker.steps.size(), 1u);
    EXPECT_EQ(later.steps.size(), 1u) << "every object still gets the step of the quitting frame";
    EXPECT_EQ(worker.draws, 1) << "the frame is still drawn";
    EXPECT_EQ(clock.sleeps.size(), 1u) << "and still sleeps";
}

TEST_F(FrameLoopTest, StartUpWithoutAWindowStillSetsTheWorldToTheGrid) {
    const mv::Rect bounds = mv::WorldManager::getInstance().getWorldBounds();
    const mv::Rect view = mv::WorldManager::getInstance().getViewRect();
    // The world bounds and the view must both be the 160 by 48 grid, although the log line checked
    // below shows that the window failed to open.
    for (const mv::Rect& r : {bounds, view}) {
        EXPECT_EQ(r.getTopLeft(), mv::Vec2(0, 0));
        EXPECT_FLOAT_EQ(r.getWidth(), 160);
        EXPECT_FLOAT_EQ(r.getHeight(), 48);
    }
    EXPECT_FALSE(game.getQuit());
    EXPECT_EQ(game.getFramePeriod(), 33);
    EXPECT_TRUE(testfiles::logHas("DisplayManager::startUp(): Failed to create window."));
}

TEST_F(FrameLoopTest, ShutDownSetsQuitAndClosesTheLog) {
    game.shutDown();
    EXPECT_TRUE(game.getQuit());
    EXPECT_FALSE(game.isStarted());
    // A message logged after the shutdown fails with -1, which shows that the log is closed.
    EXPECT_EQ(mv::LogManager::getInstance().logMessage("closed"), -1);
}

namespace {

// Drifts to the right by a cell a step and draws one character where it is; counts its steps,
// draws and mouse events.
class Drifter : public mv::Object {
public:
    Drifter() {
        setPosition(mv::Vec2(10, 10));
        setVelocity(mv::Vec2(1, 0));
    }
    int handleEvent(const mv::Event* event) override {
        // Each comparison adds 1 or 0, so one event raises at most one of the three counters.
        steps += event->getType() == mv::STEP_EVENT_TYPE;
        mice += event->getType() == mv::MOUSE_EVENT_TYPE;
        keys += event->getType() == mv::KEYBOARD_EVENT_TYPE;
        return 1;
    }
    int draw() override {
        ++draws;
        return mv::DisplayManager::getInstance().drawChar(getPosition(), 'D', mv::GREEN);
    }
    int steps = 0;
    int draws = 0;
    int mice = 0;
    int keys = 0;
};

void sendWindowEvent(const sf::Event& event) { sfmlevents::feed(event); }

// The cells drawn, as text: "D@(12,10) P@(77,24) ..." in drawing order.
std::string describe(const std::vector<mv::DrawnCell>& cells) {
    // Positions are cut to whole cells and colours are left out, so a test that cares about colour
    // must look at the cells themselves.
    std::string text;
    for (const mv::DrawnCell& cell : cells)
        text += std::string(1, cell.character) + "@(" + std::to_string(static_cast<int>(cell.position.getX())) + ","
                + std::to_string(static_cast<int>(cell.position.getY())) + ") ";
    return text;
}

// The banner as describe() shows it: the row cleared from edge to edge, then the text centred.
std::string banner(int row, const std::string& text) {
    std::vector<mv::DrawnCell> cells;
    for (int column = 0; column < 160; ++column)
        cells.push_back(mv::DrawnCell{mv::Vec2(static_cast<float>(column), static_cast<float>(row)), ' ', mv::BLACK});
    // For "Paused", 6 characters, the text starts at (160 - 6) / 2 = column 77. With the hint
    // "Space resumes" it is 22 characters long and starts at column 69.
    const int left = (160 - static_cast<int>(text.size())) / 2;
    for (std::size_t i = 0; i < text.size(); ++i)
        cells.push_back(mv::DrawnCell{mv::Vec2(static_cast<float>(left) + static_cast<float>(i), static_cast<float>(row)),
                                      text[i], mv::WHITE});
    return describe(cells);
}

// Sets the quit flag after a number of sleeps, so that a paused run (where no step handler runs)
// still ends.
class CountingClock : public ScriptedClock {
public:
    void sleepMilliseconds(int milliseconds) override {
        ScriptedClock::sleepMilliseconds(milliseconds);
        // The size is at least 1 here, because the sleep has just been recorded, so the default of
        // 0 never ends a run.
        if (static_cast<int>(sleeps.size()) == quitAfter)
            mv::GameManager::getInstance().setQuit(true);
    }
    int quitAfter = 0;
};

} // namespace

TEST_F(FrameLoopTest, LosingTheFocusPausesTheWorldAndGettingItBackResumes) {
    std::vector<mv::DrawnCell> cells;
    // The display keeps a pointer to this local vector, so it has to be taken back before the test
    // returns.
    mv::DisplayManager::getInstance().setCellRecorder(&cells);
    Drifter drifter;
    game.runFrame();
    game.runFrame();
    ASSERT_EQ(drifter.steps, 2);
    ASSERT_EQ(drifter.getPosition(), mv::Vec2(12, 10));
    EXPECT_FALSE(game.isPaused()) << "a window that never lost the focus never pauses";

    sendWindowEvent(sfmlevents::focusLost());
    EXPECT_TRUE(game.isPaused());
    const int stepCount = game.getStepCount();
    const int drawsBefore = drifter.draws;
    // Row 24 is the middle of the 48 rows. The drifter's letter comes first and the banner after
    // it, because the banner is drawn over the picture.
    const std::string frozen = "D@(12,10) " + banner(24, "Paused");
    for (int frame = 0; frame < 3; ++frame) {
        cells.clear();
        sendWindowEvent(sfmlevents::mouseMoved({600, 300}));
        game.runFrame();
        EXPECT_EQ(describe(cells), frozen) << "frame " << frame << ": the picture held, under the line";
    }
    EXPECT_EQ(drifter.steps, 2) << "no steps while paused";
    EXPECT_EQ(drifter.getPosition(), mv::Vec2(12, 10)) << "no movement while paused";
    EXPECT_EQ(drifter.mice, 0) << "no input reaches the world while paused";
    EXPECT_EQ(game.getStepCount(), stepCount);
    // Three paused frames showed the same picture, but the drifter drew once for all of them; the
    // later frames reuse the cells that were kept.
    EXPECT_EQ(drifter.draws, drawsBefore + 1) << "the objects draw once, for the picture kept";

    // The loop goes on at its pace while paused.
    CountingClock pacedClock;
    // No step handler runs while paused, so the end of this run has to come from the clock.
    pacedClock.quitAfter = 3;
    game.setFrameClock(&pacedClock);
    game.setQuit(false);
    game.run();
    EXPECT_EQ(pacedClock.sleeps, (std::vector<int>{33, 33, 33}));
    EXPECT_EQ(drifter.steps, 2);

    sendWindowEvent(sfmlevents::focusGained());
    EXPECT_FALSE(game.isPaused());
    cells.clear();
    game.runFrame();
    EXPECT_EQ(drifter.steps, 3);
    // One cell on from where it stopped at 12: the paused frames are not caught up.
    EXPECT_EQ(drifter.getPosition(), mv::Vec2(13, 10));
    EXPECT_EQ(describe(cells), "D@(13,10) ");
    mv::DisplayManager::getInstance().setCellRecorder(nullptr);
}

TEST_F(FrameLoopTest, FocusGainedWithoutALossChangesNothing) {
    Drifter drifter;
    // A gain with no loss before it must not switch the pause on, and the next frame steps as
    // usual.
    sendWindowEvent(sfmlevents::focusGained());
    game.runFrame();
    EXPECT_FALSE(game.isPaused());
    EXPECT_EQ(drifter.steps, 1);
    EXPECT_EQ(drifter.getPosition(), mv::Vec2(11, 10));
}

// The row and the hint are what the game asks for; shownRow and text are what must appear on the
// screen.
struct BannerCase {
    const char* name;
    int row;
    const char* hint;
    int shownRow;
    const char* text;
};

class PausedBannerTest : public FrameLoopTest, public testing::WithParamInterface<BannerCase> {};

TEST_P(PausedBannerTest, ClearsItsRowAcrossTheScreenAndCentresItsText) {
    const BannerCase& c = GetParam();
    std::vector<mv::DrawnCell> cells;
    mv::DisplayManager::getInstance().setCellRecorder(&cells);
    Drifter drifter;
    // The drifter stands on the banner's own row, so the banner has to cover its letter.
    drifter.setPosition(mv::Vec2(12, static_cast<float>(c.shownRow)));
    game.setPausedBanner(c.row, c.hint);
    // One frame before the pause moves the drifter from 12 to 13, which is where the kept picture
    // shows it.
    game.runFrame();
    game.setPaused(true);
    for (int frame = 0; frame < 2; ++frame) {
        cells.clear();
        game.runFrame();
        EXPECT_EQ(describe(cells), "D@(13," + std::to_string(c.shownRow) + ") " + banner(c.shownRow, c.text))
            << "frame " << frame << ": the banner covers what the picture held on its row";
    }
    // Cell 0 is the drifter's letter and cells 1 to 160 are the blanks that clear the row. Colour
    // is checked here because describe() leaves it out.
    for (std::size_t i = 1; i <= 160; ++i)
        EXPECT_EQ(cells[i].color, mv::BLACK);
    mv::DisplayManager::getInstance().setCellRecorder(nullptr);
    game.setPaused(false);
}

// Rows 0 and 47 are the ends of the grid, while -1 and 48 fall outside it and give the middle row,
// 24. A null hint and an empty one both leave "Paused" alone; any other hint follows after three
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Banners, PausedBannerTest,
    testing::Values(BannerCase{"Default", -1, nullptr, 24, "Paused"},
                    BannerCase{"BottomRowWithAHint", 47, "Space resumes", 47, "Paused   Space resumes"},
                    BannerCase{"TopRowEmptyHint", 0, "", 0, "Paused"},
                    BannerCase{"OffTheScreenMeansTheMiddle", 48, "Space resumes", 24, "Paused   Space resumes"}),
    [](const testing::TestParamInfo<BannerCase>& info) { return std::string(info.param.name); });

TEST_F(FrameLoopTest, KeysReachAPausedWorldOnlyWhenTheGameAsksAndTheMouseNever) {
    Drifter drifter;
    game.setPaused(true);
    sendWindowEvent(sfmlevents::keyPressed(sf::Keyboard::Key::Space));
    sendWindowEvent(sfmlevents::keyReleased(sf::Keyboard::Key::Space));
    EXPECT_EQ(drifter.keys, 0) << "by default a paused world hears nothing";

    mv::InputManager::getInstance().setKeysHeardWhilePaused(true);
    sendWindowEvent(sfmlevents::keyPressed(sf::Keyboard::Key::Space));
    sendWindowEvent(sfmlevents::keyReleased(sf::Keyboard::Key::Space));
    sendWindowEvent(sfmlevents::mouseMoved({600, 300}));
    // The press and the release each arrive as an event. The same two, sent before the setting was
    // changed, added nothing.
    EXPECT_EQ(drifter.keys, 2);
    EXPECT_EQ(drifter.mice, 0);
    EXPECT_TRUE(testfiles::logHas("Key Pressed SPACE"));
    game.runFrame();
    EXPECT_EQ(drifter.steps, 0) << "hearing keys does not resume the world";

    game.setPaused(false);
    sendWindowEvent(sfmlevents::mouseMoved({600, 300}));
    EXPECT_EQ(drifter.mice, 1);
    // The input manager is shared by all tests in the process, so the setting is put back for the
    // ones that follow.
    mv::InputManager::getInstance().setKeysHeardWhilePaused(false);
}

TEST_F(FrameLoopTest, APauseTheGameMadeOutlastsTheFocusGoingAndComingBack) {
    Drifter drifter;
    // The pause is in place before the focus goes, so the focus did not cause it and its return
    // must not undo it.
    game.setPaused(true);
    sendWindowEvent(sfmlevents::focusLost());
    sendWindowEvent(sfmlevents::focusGained());
    EXPECT_TRUE(game.isPaused());
    game.runFrame();
    EXPECT_EQ(drifter.steps, 0);

    // A pause the focus made is still undone by the focus, however often it is lost meanwhile.
    game.setPaused(false);
    sendWindowEvent(sfmlevents::focusLost());
    // The game is already paused at this second loss. It must not be taken for a pause the game
    // made, or the single gain below would leave the world paused.
    sendWindowEvent(sfmlevents::focusLost());
    EXPECT_TRUE(game.isPaused());
    sendWindowEvent(sfmlevents::focusGained());
    EXPECT_FALSE(game.isPaused());
    game.runFrame();
    EXPECT_EQ(drifter.steps, 1);
}

TEST(SteadyFrameClockTest, NeverWakesEarly) {
    mv::SteadyFrameClock clock;
    for (int milliseconds : {0, 1, 3}) {
        const long long start = clock.nowNanoseconds();
        clock.sleepMilliseconds(milliseconds);
        // Just the lower bound is checked, since the system may wake a sleeping thread later than
        // asked.
        EXPECT_GE(clock.nowNanoseconds() - start, milliseconds * MS);
    }
}

namespace {

const int STOP_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};

// Does nothing; its address is what the disposition test looks for.
void programsOwnHandler(int) {}

sighandler_t dispositionOf(int signalNumber) {
    struct sigaction current {};
    // With a null new action, sigaction reports the current one and changes nothing.
    sigaction(signalNumber, nullptr, &current);
    return current.sa_handler;
}

// The dispositions a program started from a shell in the foreground has, whatever this test's
// own parent did with them.
class StopSignalTest : public FrameLoopTest {
protected:
    void SetUp() override {
        // This must come before the game starts up. Start-up leaves an ignored or handled signal
        // alone, so a SIGHUP ignored by the parent process would otherwise never reach the engine.
        for (const int signalNumber : STOP_SIGNALS)
            std::signal(signalNumber, SIG_DFL);
        FrameLoopTest::SetUp();
    }
};

struct StopSignal {
    int number;
    const char* name;
};

// GoogleTest finds this overload by the argument's namespace and prints the signal's name in place
// of raw bytes.
void PrintTo(const StopSignal& s, std::ostream* out) { *out << s.name; }

class EachStopSignalTest : public StopSignalTest, public testing::WithParamInterface<StopSignal> {};

} // namespace

// Killed mid-frame, a game would lose its score and leave its terminal or window behind; the
// signal ends the loop after its frame instead.
TEST_P(EachStopSignalTest, EndsTheLoopAfterItsFrameWithALogLine) {
    const StopSignal& stop = GetParam();
    Worker worker;
    // raise() returns here once the signal's handler has run, so the step and the rest of frame 1
    // still complete. That gives two steps, two draws and two sleeps.
    worker.onStep = [&](int frame) {
        if (frame == 1)
            std::raise(stop.number);
        // Should the signal be lost, the run still ends.
        if (frame == 5)
            game.setQuit(true);
    };
    game.run();
    EXPECT_EQ(worker.steps, (std::vector<int>{0, 1}));
    EXPECT_EQ(worker.draws, 2) << "the signal's frame is finished";
    EXPECT_EQ(clock.sleeps.size(), 2u);
    EXPECT_EQ(game.getStopSignal(), stop.number);
    EXPECT_TRUE(game.getQuit());
    EXPECT_EQ(testfiles::logLines().back(),
              "GameManager::run(): " + std::string(stop.name) + " received; the frame loop ends.");
    // A second signal, while a program fails to end, ends it as it would have without the engine.
    EXPECT_EQ(dispositionOf(stop.number), SIG_DFL);
}

INSTANTIATE_TEST_SUITE_P(Signals, EachStopSignalTest,
                         testing::Values(StopSignal{SIGTERM, "SIGTERM"}, StopSignal{SIGINT, "SIGINT"},
                                         StopSignal{SIGHUP, "SIGHUP"}),
                         [](const testing::TestParamInfo<StopSignal>& info) { return std::string(info.param.name); });

// A terminal that hangs up under nohup sends no SIGHUP the program sees; its back end asks for
// the same ending, which the loop takes as the signal.
TEST_F(StopSignalTest, AStopABackEndAsksForEndsTheLoopAsItsSignalWould) {
    // Set after the fixture's start-up, so it replaces whatever handling the engine had installed.
    // A raised SIGHUP would now be dropped, which leaves requestStop as the one way the stop can
    // arrive.
    std::signal(SIGHUP, SIG_IGN);
    Worker worker;
    worker.onStep = [&](int frame) {
        if (frame == 1)
            mv::requestStop(SIGHUP);
        if (frame == 5)
            game.setQuit(true);
    };
    game.run();
    EXPECT_EQ(worker.steps, (std::vector<int>{0, 1}));
    EXPECT_EQ(game.getStopSignal(), SIGHUP);
    EXPECT_EQ(testfiles::logLines().back(), "GameManager::run(): SIGHUP received; the frame loop ends.");

    // The recorded stop lasts until the next start-up, so the game is restarted before it runs
    // again.
    game.shutDown();
    game.startUp();
    worker.onStep = [&](int) { game.setQuit(true); };
    game.run();
    EXPECT_EQ(game.getStopSignal(), 0) << "a new start-up forgets it";
    // Dispositions belong to the whole process, so the default is restored for later tests.
    std::signal(SIGHUP, SIG_DFL);
}

// Loading a game takes a while; a signal in the meantime ends the run before its first frame.
TEST_F(StopSignalTest, ASignalBeforeTheLoopEndsItBeforeAnyFrame) {
    Worker worker;
    // The fixture has already started the game, so the engine's handler takes this signal. Under
    // the default disposition it would end the test program.
    std::raise(SIGTERM);
    game.run();
    EXPECT_TRUE(worker.steps.empty());
    EXPECT_EQ(game.getStopSignal(), SIGTERM);

    // A new start-up forgets it.
    game.shutDown();
    game.startUp();
    worker.onStep = [&](int) { game.setQuit(true); };
    game.run();
    EXPECT_EQ(worker.steps.size(), 1u);
    EXPECT_EQ(game.getStopSignal(), 0);
}

// nohup ignores SIGHUP so that the program outlives its terminal; a program may handle SIGINT
// itself.
TEST(StopSignalDispositionTest, SignalsTheProgramIgnoresOrHandlesAreLeftSo) {
    // The three dispositions are set before start-up and differ on purpose: default, ignored, and
    // handled by the program. The engine may take over just the default one. The test does not use
    // the signal fixture, whose SetUp would reset all three and start the game too early.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGHUP, SIG_IGN);
    std::signal(SIGINT, programsOwnHandler);
    mv::GameManager::getInstance().startUp();
    EXPECT_EQ(dispositionOf(SIGHUP), SIG_IGN);
    EXPECT_EQ(dispositionOf(SIGINT), programsOwnHandler);
    EXPECT_NE(dispositionOf(SIGTERM), SIG_DFL);
}
