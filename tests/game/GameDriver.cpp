/*
 * Puts the whole game under a test's control: it writes or links the assets, passes on input and
 * advances frames one by one. Construct the driver first, then load assets, then create a scene or
 * objects, then run frames. Each input method hands its event to the headless kit and has it
 * polled at once, so its effect can be checked before the next frame. The frame-running methods
 * all go through runFrame, which keeps the player's turn and the frame count in step.
 */
#include "GameDriver.h"

#include "WorldQuery.h"

#include "Game.h"
#include "TestFiles.h"
#include "creatures/Shark.h"

#include <morvane/core/Platform.h>
#include <morvane/app/GameManager.h>
#include <morvane/core/LogManager.h>
#include <morvane/input/InputManager.h>
#include <morvane/world/EventKeyboard.h>
#include <morvane/world/EventMouse.h>
#include <morvane/world/WorldManager.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

// The colour has a default, so rows for white pictures can leave it out.
struct FixtureSprite {
    const char* file;
    int frames;
    int width;
    int height;
    int slowdown;
    // The creatures and the end pictures in the colours of the game's own, which its text follows.
    const char* color = "white";
};

// Sizes that tests calculate with come from the fixture constants, so a change there reaches both
// picture and expectation. Left and right versions of a creature share one size, so its facing
// does not alter when things touch.
const FixtureSprite FIXTURE_SPRITES[] = {
    {"gamestart-shark-spr.txt", fixture::TITLE_FRAMES, 20, 5, 1},
    {"gamestart-sharkjaw-spr.txt", fixture::JAW_FRAMES, 20, 5, fixture::JAW_SLOWDOWN},
    {"gameover-spr.txt", fixture::GAMEOVER_FRAMES, 30, 5, 1, "red"},
    {"shark-won-spr.txt", fixture::SHARK_WON_FRAMES, 30, 5, 1, "green"},
    {"little-fish-right-spr.txt", 2, fixture::LITTLE_FISH_WIDTH, 1, 4, "yellow"},
    {"little-fish-left-spr.txt", 2, fixture::LITTLE_FISH_WIDTH, 1, 4, "yellow"},
    {"small-fish-right-spr.txt", 2, fixture::SMALL_FISH_WIDTH, 2, 4, "green"},
    {"small-fish-left-spr.txt", 2, fixture::SMALL_FISH_WIDTH, 2, 4, "green"},
    {"medium-fish-right-spr.txt", 2, fixture::MEDIUM_FISH_WIDTH, 3, 4, "magenta"},
    {"medium-fish-left-spr.txt", 2, fixture::MEDIUM_FISH_WIDTH, 3, 4, "magenta"},
    {"small-shark-right-spr.txt", 1, fixture::SMALL_SHARK_WIDTH, fixture::SMALL_SHARK_HEIGHT, 1},
    {"small-shark-left-spr.txt", 1, fixture::SMALL_SHARK_WIDTH, fixture::SMALL_SHARK_HEIGHT, 1},
    {"medium-shark-right-spr.txt", 1, fixture::MEDIUM_SHARK_WIDTH, fixture::MEDIUM_SHARK_HEIGHT, 1},
    {"medium-shark-left-spr.txt", 1, fixture::MEDIUM_SHARK_WIDTH, fixture::MEDIUM_SHARK_HEIGHT, 1},
    {"large-shark-right-spr.txt", 1, fixture::LARGE_SHARK_WIDTH, fixture::LARGE_SHARK_HEIGHT, 1},
    {"large-shark-left-spr.txt", 1, fixture::LARGE_SHARK_WIDTH, fixture::LARGE_SHARK_HEIGHT, 1},
    {"starfish-bubble-spr.txt", 3, 1, 1, 5},
    {"diver-spr.txt", 2, fixture::DIVER_WIDTH, 3, 2, "yellow"},
    {"clam-spr.txt", fixture::CLAM_FRAMES, 9, 3, fixture::CLAM_SLOWDOWN, "blue"},
    {"c-clam-spr.txt", 1, 9, 3, 1, "blue"},
    {"pearl-spr.txt", fixture::PEARL_FRAMES, 3, 1, 3, "cyan"},
    {"bomb-spr.txt", 1, fixture::BOMB_WIDTH, fixture::BOMB_HEIGHT, 1},
};

const char* const FIXTURE_SOUNDS[] = {
    "eat.wav", "game-over.wav", "starfish.wav", "boost.wav", "hit.wav", "yay.wav", "start-music.wav",
    "ocean-background.wav",
};

void writeFixtureSprite(const FixtureSprite& sprite) {
    // The frames are stacked in one list of rows. A medium fish has 2 frames of height 3, giving 6
    // rows of seven '#'.
    const std::vector<std::string> lines(static_cast<std::size_t>(sprite.frames * sprite.height),
                                         std::string(static_cast<std::size_t>(sprite.width), '#'));
    testfiles::writeFile(std::string("sprites-simple/") + sprite.file,
                         testfiles::spriteText(sprite.frames, sprite.width, sprite.height, sprite.slowdown, sprite.color,
                                               lines));
}

} // namespace

// m_game is built before this body runs, so the current folder is read only once the headless kit
// is up.
GameDriver::GameDriver() : m_game(), m_player(nullptr), m_frame(0) {
    // The best score goes where the tests look for it, in the test's own folder, on every system.
    const std::string data = (std::filesystem::current_path() / "data").string();
    // Linux programs look for user data through XDG_DATA_HOME and Windows ones through APPDATA;
    // setting both avoids a platform check. The path is absolute, so it does not depend on the
    // working directory later on.
    mv::Platform::setEnvironment("XDG_DATA_HOME", data.c_str(), true);
    mv::Platform::setEnvironment("APPDATA", data.c_str(), true);
}

mv::HeadlessGame& GameDriver::game() { return m_game; }

void GameDriver::hearInput() { mv::InputManager::getInstance().pollInput(); }

void GameDriver::loadFixtureAssets() {
    writeFixtureAssets();
    loadAssets();
}

void GameDriver::writeFixtureAssets() {
    // Creating a folder that already exists is not an error, so this can be called again; the
    // files are written after their folders because opening a file does not create its folder.
    std::filesystem::create_directories("sprites-simple");
    std::filesystem::create_directories("sounds");
    for (const FixtureSprite& sprite : FIXTURE_SPRITES)
        writeFixtureSprite(sprite);
    for (const char* sound : FIXTURE_SOUNDS)
        testfiles::writeToneWav(std::string("sounds/") + sound);
}

void GameDriver::loadRealAssets() {
    for (const char* folder : {"sprites-simple", "sounds"}) {
        const std::filesystem::path source = testfiles::sourcePath(folder);
        // A folder that does not exist yet leaves the game without those files, as it would be.
        // Copied where links cannot be made (Windows without the right to make them).
        std::error_code error;
        // The error is new for each folder and is set only by a failed link. A missing source
        // skips the call and leaves it clear, so no copy is tried either.
        if (std::filesystem::exists(source))
            std::filesystem::create_directory_symlink(source, folder, error);
        // Without an error argument this call throws, so a failed copy stops the test instead of
        // leaving it short of files.
        if (error)
            std::filesystem::copy(source, folder, std::filesystem::copy_options::recursive);
    }
    loadAssets();
}

// The path is relative, so this writes where the game looks only while the working directory is
// the one the constructor recorded.
void GameDriver::writeBestScoreFile(const std::string& text) {
    std::filesystem::create_directories("data/sharktank");
    testfiles::writeFile(bestScorePath(), text);
}

std::string GameDriver::bestScorePath() { return "data/sharktank/best-score"; }

void GameDriver::pressKey(mv::Keyboard::Key key) {
    m_game.pressKey(key);
    hearInput();
}

void GameDriver::releaseKey(mv::Keyboard::Key key) {
    m_game.releaseKey(key);
    hearInput();
}

void GameDriver::moveMouse(mv::Vec2 position) {
    m_game.moveMouse(position);
    hearInput();
}

void GameDriver::clickMouse(mv::Vec2 position, mv::MouseButton button) {
    m_game.pressMouse(position, button);
    hearInput();
}

void GameDriver::loseFocus() {
    m_game.loseFocus();
    hearInput();
}

void GameDriver::gainFocus() {
    m_game.gainFocus();
    hearInput();
}

// Loads nothing itself, so a test that wants pictures and sounds loads them first. P is heard
// before the first frame and is never released here; the shark then has 100 frames to appear.
bool GameDriver::startGame() {
    createOpeningScene();
    pressKey(mv::Keyboard::P);
    return runUntil([] { return firstOf<Shark>() != nullptr; }, 100);
}

// The driver does not own the player, who must outlive the frames run with him or be replaced by
// null first.
void GameDriver::setPlayer(Player* player) { m_player = player; }

void GameDriver::runFrame() {
    // The player moves first, so the frame that follows already reacts to his input. The count
    // goes up last, so he sees the number of finished frames: 0 on his first turn.
    if (m_player)
        m_player->play(*this);
    mv::GameManager::getInstance().runFrame();
    ++m_frame;
}

void GameDriver::runFrames(int count) {
    for (int i = 0; i < count; ++i)
        runFrame();
}

// The condition is tested only after a frame, so one that already holds still costs a frame, and a
// limit of 0 returns false without running any.
bool GameDriver::runUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        runFrame();
        if (condition())
            return true;
    }
    return false;
}

bool GameDriver::runUntilQuit(int maxFrames) {
    return runUntil([this] { return hasQuit(); }, maxFrames);
}

int GameDriver::getFrame() const { return m_frame; }

// Only reports the engine's flag. runFrame does not look at it, so runFrames keeps running and
// counting after a quit.
bool GameDriver::hasQuit() const { return mv::GameManager::getInstance().getQuit(); }
