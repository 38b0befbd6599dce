#ifndef MORVANE_TESTING_HEADLESSGAME_H
#define MORVANE_TESTING_HEADLESSGAME_H

#include <morvane/core/Color.h>
#include <morvane/core/Keyboard.h>
#include <morvane/core/Mouse.h>
#include <morvane/core/Vec2.h>

#include <functional>
#include <string>
#include <vector>

namespace mv {

// A game's test, driven the way a player would drive the game and read the way a player would
// see it: the engine started with no window, in a temporary folder of its own (made the working
// directory, so that the log and anything the game writes land there), frames run back to back
// without sleeping, keys and the mouse fed through input as a device feeds it, and the frames
// read back cell by cell.
//
//     mv::HeadlessGame game;
//     loadMyAssets();
//     new Player;
//     game.tapKey(mv::Keyboard::SPACE);
//     game.runFrames(10);
//     EXPECT_TRUE(game.findText("Score 10"));
//
// One game at a time: each starts the engine afresh, forgetting the objects, resources and
// input of the one before, so that tests may share a process. Games may end in any order: the
// newest has the engine, an older one ending leaves it to the newest, and when the last one
// ends the working folder and the variables games set (XDG_DATA_HOME, XDG_CONFIG_HOME,
// XDG_STATE_HOME, XDG_CACHE_HOME, ALSOFT_DRIVERS) are as they were before the first.
class HeadlessGame {
public:
    // Starts the engine; `assets` names a folder whose files the game reads, linked into the
    // temporary folder under the same names (none when empty).
    explicit HeadlessGame(const std::string& assets = std::string());
    // The newest game destroys every object, shuts the engine down and gives back the working
    // folder and the variables as it found them; any game removes its temporary folder (kept
    // when MORVANE_KEEP_TEST_FOLDER is set, for a look).
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // The temporary folder the game runs in.
    const std::string& getFolder() const;

    // Frames as the loop runs them: step, input, update, draw, show. Stops early when the game
    // quits; returns the frames run.
    int runFrames(int count = 1);
    // Frames until the condition holds after one of them; false when it still does not after
    // `maxFrames`, so that a test of a game that never gets there fails instead of hanging.
    bool runUntil(const std::function<bool()>& condition, int maxFrames);
    bool hasQuit() const;

    // The player's devices. Each is queued now and heard by the next frame's input, in order.
    void pressKey(Keyboard::Key key);
    void releaseKey(Keyboard::Key key);
    // A press and its release.
    void tapKey(Keyboard::Key key);
    // Positions are screen cells, as EventMouse carries them.
    void moveMouse(Vec2 position);
    void pressMouse(Vec2 position, MouseButton button = LEFT);
    void releaseMouse(Vec2 position, MouseButton button = LEFT);
    // A press and its release where the pointer is.
    void click(Vec2 position, MouseButton button = LEFT);
    void turnWheel(Vec2 position, float notches);
    // The window losing and getting back the keyboard focus, and being closed.
    void loseFocus();
    void gainFocus();
    void closeWindow();

    // The last frame shown, as whole cells; a space in BLACK where nothing was drawn.
    char getCharacter(int column, int row) const;
    int getColor(int column, int row) const;
    // A row of the screen as text, one character a cell.
    std::string getRow(int row) const;
    // Where the text first shows on one row, reading rows top to bottom; false when nowhere.
    bool findText(const std::string& text) const;
    bool findText(const std::string& text, int& column, int& row) const;

    // The log so far, a line each.
    std::vector<std::string> getLogLines() const;
    bool hasLogLine(const std::string& line) const;
    // Times the loaded sound with the label started playing; 0 for a label not loaded.
    int getPlayCount(const std::string& soundLabel) const;

private:
    std::string m_folder;
};

} // namespace mv

#endif
