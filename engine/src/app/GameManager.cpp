#include <morvane/app/GameManager.h>
#include <morvane/core/Constants.h>
#include <morvane/core/LogManager.h>
#include "core/StandardDescriptors.h"
#include <morvane/display/DisplayManager.h>
#include <morvane/input/InputManager.h>
#include <morvane/resources/ResourceManager.h>
#include <morvane/world/EventStep.h>
#include <morvane/world/WorldManager.h>

#include "app/FrameClock.h"
#include "app/FramePacing.h"
#include "app/FrozenFrame.h"
#include "app/StopSignals.h"
#include "backend/audio/AudioDevices.h"
#include "core/RunState.h"

#ifdef __EMSCRIPTEN__
#include "backend/web/WebFrameLoop.h"
#endif

namespace mv {

namespace {

// What the frame loop keeps besides the run's two switches.
struct LoopState {
    int framePeriod = FRAME_PERIOD_MS;
    int stepCount = 0;
    FrozenFrame frozenFrame;
    SteadyFrameClock steadyClock;
    FrameClock* clock = &steadyClock;
    FrameHook hook = nullptr;
    // The stop signal that ended the last run, or 0.
    int stopSignal = 0;
};

LoopState& loopState() {
    static LoopState state;
    return state;
}

#ifdef __EMSCRIPTEN__
// One of the page's animation frames that the step falls in. The game's end closes the display,
// which tells the player so on the page.
bool runWebFrame(void*) {
    if (!runState().quit) {
        GameManager::getInstance().runFrame();
        if (!runState().quit)
            return true;
    }
    DisplayManager::getInstance().shutDown();
    return false;
}
#endif

} // namespace

// The state is built first, so that it outlives the manager at exit.
GameManager::GameManager() {
    loopState();
    setType("GameManager");
}

GameManager::~GameManager() = default;

GameManager& GameManager::getInstance() {
    static GameManager instance;
    return instance;
}

int GameManager::startUp() { return startUp(DEFAULT_BACKEND); }

// A second call runs every step again: the log keeps its file, the display says it is up, the
// world's extent and view go back to the grid and the sprite table is emptied. The sprites
// themselves live on to the end of the process, so an object that holds one still draws it.
int GameManager::startUp(BackendKind backend) {
    openMissingStandardDescriptors();
    catchStopSignals();
    loopState().stopSignal = 0;
    setStarted(true);
    LogManager::getInstance().startUp();
    DisplayManager& display = DisplayManager::getInstance();
    display.setBackend(backend);
    display.startUp();
    const Rect screen(Vec2(0, 0), static_cast<float>(display.getColumns()), static_cast<float>(display.getRows()));
    WorldManager::getInstance().setWorldBounds(screen);
    WorldManager::getInstance().setViewRect(screen);
    InputManager::getInstance().startUp();
    ResourceManager::getInstance().startUp();
    runState().quit = false;
    return 0;
}

void GameManager::shutDown() {
    runState().quit = true;
    // The hook belongs to the game that set it; the next one starts without.
    loopState().hook = nullptr;
    LogManager::getInstance().shutDown();
    setStarted(false);
}

void GameManager::setQuit(bool quit) { runState().quit = quit; }
bool GameManager::getQuit() const { return runState().quit; }
int GameManager::getFramePeriod() const { return loopState().framePeriod; }
int GameManager::getStopSignal() const { return loopState().stopSignal; }
int GameManager::getStepCount() const { return loopState().stepCount; }
void GameManager::setStepCount(int stepCount) { loopState().stepCount = stepCount; }

void GameManager::setFrameClock(FrameClock* clock) {
    LoopState& state = loopState();
    state.clock = clock ? clock : &state.steadyClock;
}

void GameManager::setFrameHook(FrameHook hook) { loopState().hook = hook; }
FrameHook GameManager::getFrameHook() const { return loopState().hook; }

void GameManager::setPaused(bool paused) { runState().paused = paused; }
bool GameManager::isPaused() const { return runState().paused; }
void GameManager::setPausedBanner(int row, const char* hint) { loopState().frozenFrame.setBanner(row, hint); }

void GameManager::runFrame() {
    LoopState& state = loopState();
    const RunState& run = runState();
    WorldManager& world = WorldManager::getInstance();
    // A pause or resume that input brings takes effect for what is left of the frame, or the next.
    const bool stepping = !run.paused;
    if (stepping) {
        const EventStep step(state.stepCount);
        world.broadcastEvent(&step);
    }
    InputManager::getInstance().pollInput();
    if (stepping && !run.paused) {
        state.frozenFrame.clear();
        world.updateWorld();
        world.drawWorld();
        if (state.hook)
            state.hook(state.stepCount);
    } else {
        state.frozenFrame.draw();
    }
    DisplayManager::getInstance().presentFrame();
    // Only a game that loaded sounds has a device to look after.
    if (AudioDevice* audio = existingAudioDevice())
        audio->update();
    if (stepping)
        ++state.stepCount;
}

void GameManager::run() {
    LoopState& state = loopState();
    LogManager& log = LogManager::getInstance();
    log.logMessage("GameManager is running");
    state.stepCount = 0;
    log.logMessage("Clock started");
#ifdef __EMSCRIPTEN__
    // A page's script may not block: the browser's animation frames run the frames, paced by
    // their own clock, and the program's main ends here.
    WebFrameLoop::run(state.framePeriod, runWebFrame, nullptr);
#endif
    while (!runState().quit && !caughtStopSignal()) {
        const long long start = state.clock->nowNanoseconds();
        runFrame();
        const int elapsed = elapsedFrameMilliseconds(start, state.clock->nowNanoseconds());
        const FramePacing pacing = paceFrame(elapsed, state.framePeriod);
        if (pacing.tooLong) {
            log.logMessage("WARNING: Frame took too long! %ld ms", static_cast<long>(elapsed));
            continue;
        }
        const TimerResolution fineTimer;
        state.clock->sleepMilliseconds(pacing.sleepMilliseconds);
    }
    if (const int signalNumber = caughtStopSignal()) {
        state.stopSignal = signalNumber;
        runState().quit = true;
        log.logMessage("GameManager::run(): %s received; the frame loop ends.", stopSignalName(signalNumber));
    }
}

} // namespace mv
