#ifndef SHARKGAME_TESTS_GAMEDRIVER_H
#define SHARKGAME_TESTS_GAMEDRIVER_H

#include <morvane/core/Keyboard.h>
#include <morvane/core/Mouse.h>
#include <morvane/core/Vec2.h>
#include <morvane/testing/HeadlessGame.h>

#include <functional>
#include <string>

// Sizes of the pictures the fixture assets give the game, so that tests know when things touch
// and how long animations last.
namespace fixture {

constexpr int TITLE_FRAMES = 2;
constexpr int JAW_FRAMES = 4;
constexpr int JAW_SLOWDOWN = 2;
constexpr int GAMEOVER_FRAMES = 3;
constexpr int SHARK_WON_FRAMES = 2;
constexpr int SMALL_SHARK_WIDTH = 6;
constexpr int SMALL_SHARK_HEIGHT = 3;
constexpr int MEDIUM_SHARK_WIDTH = 10;
constexpr int MEDIUM_SHARK_HEIGHT = 4;
constexpr int LARGE_SHARK_WIDTH = 16;
constexpr int LARGE_SHARK_HEIGHT = 6;
constexpr int LITTLE_FISH_WIDTH = 3;
constexpr int SMALL_FISH_WIDTH = 5;
constexpr int MEDIUM_FISH_WIDTH = 7;
constexpr int DIVER_WIDTH = 6;
constexpr int BOMB_WIDTH = 3;
constexpr int BOMB_HEIGHT = 2;
constexpr int CLAM_FRAMES = 6;
constexpr int CLAM_SLOWDOWN = 2;
constexpr int PEARL_FRAMES = 2;

} // namespace fixture

class GameDriver;

// Decides the mouse and the keys before each frame, as a person at the window would.
class Player {
public:
    virtual ~Player() = default;
    virtual void play(GameDriver& driver) = 0;
};

// Plays the game inside the test process on the engine's testing kit: the engine without a window
// in a folder of the test's own, frames back to back without sleeping, and keys and the mouse
// through the input manager, heard at once, as a window's events are between frames.
class GameDriver {
public:
    GameDriver();

    // Writes small pictures (of the sizes in `fixture`) and short tones under the game's file
    // names in the working directory.
    void writeFixtureAssets();
    // Writes them, then loads them the way the program does.
    void loadFixtureAssets();
    // Lets the working directory see the game's own pictures and sounds, then loads them.
    void loadRealAssets();

    // Writes the best score file the game reads, in the test's data folder, as a past run left it.
    static void writeBestScoreFile(const std::string& text);
    // The best score file's path, relative to the working directory.
    static std::string bestScorePath();

    // Through the input manager, which decides what a paused game hears.
    void pressKey(mv::Keyboard::Key key);
    void releaseKey(mv::Keyboard::Key key);
    void moveMouse(mv::Vec2 position);
    void clickMouse(mv::Vec2 position, mv::MouseButton button = mv::LEFT);
    void loseFocus();
    void gainFocus();

    // The title screen, then P, as a player starts a game; false when the shark never came.
    bool startGame();

    // Asked for its moves before every frame; null plays nothing.
    void setPlayer(Player* player);

    void runFrame();
    void runFrames(int count);
    // Runs frames until the condition holds after one of them; false when it still does not hold
    // after `maxFrames`, so that a game that never ends fails instead of hanging.
    bool runUntil(const std::function<bool()>& condition, int maxFrames);
    bool runUntilQuit(int maxFrames);

    // Frames run so far.
    int getFrame() const;
    bool hasQuit() const;

    mv::HeadlessGame& game();

private:
    // The input given, heard now rather than with the next frame.
    void hearInput();

    mv::HeadlessGame m_game;
    Player* m_player;
    int m_frame;
};

#endif
