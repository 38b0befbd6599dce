#ifndef MORVANE_GAMEMANAGER_H
#define MORVANE_GAMEMANAGER_H

#include <morvane/core/Manager.h>
#include <morvane/display/DisplayManager.h>

namespace mv {

class FrameClock;

// Code that runs once a frame and belongs to no object: a game's rules, its HUD text. Takes the
// frame's step number.
using FrameHook = void (*)(int stepCount);

// Starts the engine's services and runs the fixed-rate frame loop until the quit flag is set.
class GameManager : public Manager {
public:
    static GameManager& getInstance();
    ~GameManager() override;

    // Starts the log, the display, the world's extent, input and resources; 0 even when one of
    // them fails. Frames go to the back end MORVANE_BACKEND names, or else the platform's own (see
    // BackendKind). Puts /dev/null on any closed standard descriptor first, and catches SIGTERM,
    // SIGINT and SIGHUP so that they end the frame loop cleanly (getStopSignal). A second call
    // runs every step again: the world's extent and view go back to the grid, the sprite table is
    // emptied (a sprite an object holds lives on and is still drawn) and the quit flag cleared.
    int startUp() override;
    // The same, with frames going to the back end given.
    int startUp(BackendKind backend);
    // Sets the quit flag and closes the log.
    void shutDown() override;

    void setQuit(bool quit = true);
    bool getQuit() const;
    int getFramePeriod() const;

    // Frames until the quit flag is set, each followed by the sleep that keeps the frame rate.
    // SIGTERM, SIGINT or SIGHUP ends it too, after the frame under way: one log line names the
    // signal and the quit flag is set.
    void run();
    // The signal that ended the last run, or 0 when none did. The program saves what it keeps,
    // shuts the display down (giving back the window or the terminal) and, by convention, ends
    // with the status 128 + the signal. A second such signal while it does so acts as it would
    // without the engine.
    int getStopSignal() const;
    // The work of one frame without the timing: step, input, update, draw, show. While paused,
    // only input and the world's picture held still under a "Paused" banner.
    void runFrame();
    // A paused world gets no steps and no update (nothing moves, is created by a step, or is
    // destroyed); the frame loop still runs, paced, and draws. Input pauses the game when the
    // window loses the keyboard focus and resumes it when the focus comes back, unless the game
    // was paused already.
    void setPaused(bool paused);
    bool isPaused() const;
    // Where the "Paused" banner goes, as a screen row (the middle one unless set), and the hint it
    // shows after "Paused", such as how to resume (none unless set; null or "" for none).
    void setPausedBanner(int row, const char* hint);
    // Steps run so far in this run; the next step event carries this number.
    int getStepCount() const;
    void setStepCount(int stepCount);

    // Replaces the frame loop's time source; null restores the steady clock.
    void setFrameClock(FrameClock* clock);
    // Runs the hook every frame the world steps (not while paused), after the world is drawn and
    // before the frame is shown: it sees the frame's moves done, and what it draws (such as
    // DisplayManager::drawScreenString) shows over the world. Null removes it, and so does shutDown. What it marks or
    // makes takes effect in the next frame's update, as for a collision handler.
    void setFrameHook(FrameHook hook);
    FrameHook getFrameHook() const;

private:
    GameManager();
};

} // namespace mv

#endif
