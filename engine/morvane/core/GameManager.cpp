/*
 * Starts the engine's services and drives them frame by frame: step event, input, world update and
 * drawing, then display. The pause flag switches a frame between running the world and drawing the
 * frozen picture. The loop paces itself by a replaceable clock and ends once the quit flag is set.
 */
#include <morvane/core/GameManager.h>

#include <morvane/core/Constants.h>
#include <morvane/core/FramePacing.h>
#include <morvane/core/LogManager.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/input/InputManager.h>
#include <morvane/resources/ResourceManager.h>
#include <morvane/world/EventStep.h>
#include <morvane/world/WorldManager.h>

namespace mv {

GameManager::GameManager()
    : m_quit(false), m_framePeriod(FRAME_PERIOD_MS), m_stepCount(0), m_paused(false), m_frozenFrame(), m_steadyClock(), m_clock(&m_steadyClock) {
    setType("GameManager");
}

GameManager::~GameManager() = default;

GameManager& GameManager::getInstance() {
    static GameManager instance;
    return instance;
}

int GameManager::startUp() {
    setStarted(true);
    LogManager::getInstance().startUp();
    DisplayManager& display = DisplayManager::getInstance();
    display.startUp();
    // Needs the display started, since its grid size becomes both the world's bounds and the view.
    const Rect screen(Vec2(0, 0), static_cast<float>(display.getColumns()), static_cast<float>(display.getRows()));
    WorldManager::getInstance().setWorldBounds(screen);
    WorldManager::getInstance().setViewRect(screen);
    InputManager::getInstance().startUp();
    ResourceManager::getInstance().startUp();
    // Lets run() loop again after an earlier shutDown() set the flag.
    m_quit = false;
    return 0;
}

void GameManager::shutDown() {
    m_quit = true;
    LogManager::getInstance().shutDown();
    setStarted(false);
}

void GameManager::setQuit(bool quit) { m_quit = quit; }
bool GameManager::getQuit() const { return m_quit; }
int GameManager::getFramePeriod() const { return m_framePeriod; }
int GameManager::getStepCount() const { return m_stepCount; }
void GameManager::setStepCount(int stepCount) { m_stepCount = stepCount; }
void GameManager::setFrameClock(FrameClock* clock) { m_clock = clock ? clock : &m_steadyClock; }

void GameManager::setPaused(bool paused) { m_paused = paused; }
bool GameManager::isPaused() const { return m_paused; }
void GameManager::setPausedBanner(int row, const char* hint) { m_frozenFrame.setBanner(row, hint); }

void GameManager::runFrame() {
    WorldManager& world = WorldManager::getInstance();
    // A pause or resume that input brings takes effect for what is left of the frame, or the next.
    const bool stepping = !m_paused;
    if (stepping) {
        const EventStep step(m_stepCount);
        world.broadcastEvent(&step);
    }
    InputManager::getInstance().pollInput();
    // Both flags must agree: a pause during input drops this frame's update, and a resume waits
    // for the next frame, which begins with a step event.
    if (stepping && !m_paused) {
        m_frozenFrame.clear();
        world.updateWorld();
        world.drawWorld();
    } else {
        m_frozenFrame.draw();
    }
    DisplayManager::getInstance().presentFrame();
    // Follows the step event, not the update: if input pauses step 7, its event has gone out, so
    // the next one carries 8.
    if (stepping)
        ++m_stepCount;
}

void GameManager::run() {
    LogManager& log = LogManager::getInstance();
    log.logMessage("GameManager is running");
    // Overwrites any count set before the run, so the first step event carries 0.
    m_stepCount = 0;
    log.logMessage("Clock started");
    // Tested between frames only, so a frame that sets the flag is still drawn and paced.
    while (!m_quit) {
        const long long start = m_clock->nowNanoseconds();
        runFrame();
        const int elapsed = elapsedFrameMilliseconds(start, m_clock->nowNanoseconds());
        const FramePacing pacing = paceFrame(elapsed, m_framePeriod);
        if (pacing.tooLong) {
            log.logMessage("WARNING: Frame took too long! %ld ms", static_cast<long>(elapsed));
            // No time is left to sleep, so the next frame starts at once.
            continue;
        }
        // Stays in scope until the loop body ends, and so spans the sleep.
        const TimerResolution fineTimer;
        m_clock->sleepMilliseconds(pacing.sleepMilliseconds);
    }
}

} // namespace mv
