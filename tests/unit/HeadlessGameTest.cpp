// The testing kit, as a game programmer's test uses it: a tiny game driven by keys and the mouse,
// read back from its frames, its log and its sounds.

#include <morvane/core/Platform.h>
#include <morvane/testing/HeadlessGame.h>

#include <morvane/app/GameManager.h>
#include <morvane/core/Color.h>
#include <morvane/core/LogManager.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/resources/ResourceManager.h>
#include <morvane/world/EventKeyboard.h>
#include <morvane/world/EventMouse.h>
#include <morvane/world/EventStep.h>
#include <morvane/world/Object.h>
#include <morvane/world/ObjectArray.h>
#include <morvane/world/WorldManager.h>

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Counts the space bar's presses on screen, follows the pointer, plays a sound at each click.
class Counter : public mv::Object {
public:
    Counter() { setType("counter"); }

    int handleEvent(const mv::Event* event) override {
        // eventAs gives null for an event of another type, so each branch sees only its own kind.
        if (const auto* key = mv::eventAs<mv::EventKeyboard>(event)) {
            // Releases and other keys are not counted, yet they are still reported as handled.
            if (key->getKey() == mv::Keyboard::SPACE && key->getAction() == mv::KEY_PRESSED)
                ++presses;
            return 1;
        }
        if (const auto* mouse = mv::eventAs<mv::EventMouse>(event)) {
            // Any mouse event moves the object, so a click alone is enough to place it.
            setPosition(mouse->getPosition());
            // The sound is looked up at each click, and a null result is passed over, so the
            // object also works where no "beep" was loaded.
            if (mouse->getAction() == mv::CLICKED)
                if (mv::Sound* beep = mv::ResourceManager::getInstance().getSound("beep"))
                    beep->play();
            return 1;
        }
        return 0;
    }

    // The count stays at column 2, row 1, while the '@' follows the object's position.
    int draw() override {
        mv::DisplayManager::getInstance().drawString(mv::Vec2(2, 1), "Presses " + std::to_string(presses), mv::YELLOW);
        return mv::DisplayManager::getInstance().drawChar(getPosition(), '@', mv::CYAN);
    }

    // Public so that tests can read it, and also set it to make the next frame's text differ.
    int presses = 0;
};

} // namespace

TEST(HeadlessGameTest, KeysAndTheMouseReachTheGameThroughInputAndTheFramesReadBack) {
    mv::HeadlessGame game;
    // Must come after the game is made: the relative path lands in the game's own folder, which is
    // the working folder while it runs.
    testfiles::writeToneWav("beep.wav");
    ASSERT_EQ(mv::ResourceManager::getInstance().loadSound("beep.wav", "beep"), 0);
    // Not deleted by the test: a new object joins the world, and it goes when the game ends.
    auto* counter = new Counter;

    game.tapKey(mv::Keyboard::SPACE);
    game.tapKey(mv::Keyboard::SPACE);
    EXPECT_EQ(counter->presses, 0) << "devices are heard by the next frame";
    EXPECT_EQ(game.runFrames(1), 1);
    // Taps made between two frames are not merged: both arrive as presses in the same frame.
    EXPECT_EQ(counter->presses, 2);
    EXPECT_TRUE(game.findText("Presses 2"));
    // Starts outside the screen, so that a search that fails to fill in the position cannot pass
    // as column 2, row 1.
    int column = -1;
    int row = -1;
    ASSERT_TRUE(game.findText("Presses", column, row));
    EXPECT_EQ(column, 2);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(game.getColor(2, 1), mv::YELLOW);
    // Two blanks, the nine characters of "Presses 2" and one blank after it make the 12 compared.
    EXPECT_EQ(game.getRow(1).substr(0, 12), "  Presses 2 ");

    game.moveMouse(mv::Vec2(40, 20));
    game.click(mv::Vec2(41.4f, 20.6f), mv::RIGHT);
    game.runFrames(1);
    // 41.4 goes to 41 and 20.6 to 21; cutting off the fraction would have given row 20.
    EXPECT_EQ(game.getCharacter(41, 21), '@') << "fractional positions land on the nearest cell";
    EXPECT_EQ(game.getColor(41, 21), mv::CYAN);
    // The move and the click were both heard before the frame was drawn, so the '@' appears only
    // at the later position.
    EXPECT_EQ(game.getCharacter(40, 20), ' ');
    EXPECT_EQ(game.getPlayCount("beep"), 1);
    EXPECT_EQ(game.getPlayCount("no such sound"), 0);
    EXPECT_TRUE(game.hasLogLine("Key Pressed SPACE"));
    EXPECT_TRUE(game.hasLogLine("Mouse clicked Button RIGHT"));
    EXPECT_FALSE(game.hasLogLine("ResourceManager::getSound - Error: Sound 'no such sound' not found"))
        << "counting plays logs nothing";
}

TEST(HeadlessGameTest, EachGameHasItsOwnFolderAndStartsTheEngineAfresh) {
    const std::string startedIn = std::filesystem::current_path().string();
    std::string firstFolder;
    {
        mv::HeadlessGame first;
        firstFolder = first.getFolder();
        EXPECT_EQ(std::filesystem::current_path().string(), firstFolder);
        EXPECT_NE(std::getenv("XDG_DATA_HOME"), nullptr);
        // rfind with start 0 can match only at the very beginning, so a result of 0 means the path
        // starts with the folder.
        EXPECT_EQ(std::string(std::getenv("XDG_DATA_HOME")).rfind(firstFolder, 0), 0u) << "the game's files stay in its folder";
        testfiles::writeToneWav("beep.wav");
        ASSERT_EQ(mv::ResourceManager::getInstance().loadSound("beep.wav", "beep"), 0);
        // This object, the loaded sound, the pause and the closed window are all left behind for
        // the second game, which must start with none of them.
        new Counter;
        mv::GameManager::getInstance().setPaused(true);
        first.closeWindow();
        // Five frames are asked for and one is run. The pause set above does not keep the game
        // from hearing the window close.
        EXPECT_EQ(first.runFrames(5), 1) << "the frame that heard the window close is the last";
        EXPECT_TRUE(first.hasQuit());
    }
    EXPECT_EQ(std::filesystem::current_path().string(), startedIn);
    EXPECT_FALSE(std::filesystem::exists(firstFolder)) << "the folder is removed with its game";

    mv::HeadlessGame second;
    EXPECT_NE(second.getFolder(), firstFolder);
    EXPECT_EQ(mv::WorldManager::getInstance().getObjects().getCount(), 0) << "the first game's objects are gone";
    EXPECT_EQ(mv::ResourceManager::getInstance().getSoundCount(), 0) << "and its sounds";
    EXPECT_FALSE(second.hasQuit());
    EXPECT_FALSE(mv::GameManager::getInstance().isPaused());
    EXPECT_EQ(mv::GameManager::getInstance().getStepCount(), 0);
    EXPECT_EQ(second.runFrames(3), 3);
    // The first game did log this line, so finding it here would mean that the two share a log.
    EXPECT_FALSE(second.hasLogLine("ResourceManager::loadSound - Successfully loaded sound: beep.wav with label: beep"))
        << "a log of its own";
}

TEST(HeadlessGameTest, RunUntilStopsWhenTheConditionHoldsOrTheFramesRunOut) {
    mv::HeadlessGame game;
    auto* counter = new Counter;
    int frames = 0;
    // The condition is tested after each frame: its fourth call comes after the fourth step. A
    // test before each frame would have stopped at step 3.
    EXPECT_TRUE(game.runUntil([&] { return ++frames == 4; }, 10));
    EXPECT_EQ(mv::GameManager::getInstance().getStepCount(), 4);
    EXPECT_FALSE(game.runUntil([&] { return counter->presses > 0; }, 5));
    // No key is pressed, so all five frames are used up: 4 + 5 = 9.
    EXPECT_EQ(mv::GameManager::getInstance().getStepCount(), 9);
}

// Two games alive at once, ended in either order: the newer one keeps drawing after the older
// one ends, and once both have ended the working folder and every variable a game sets are as
// they were before the first, set or unset.
#ifdef _WIN32
const char* const EMPTY_CACHE_HOME = "C:\\cache";
#else
const char* const EMPTY_CACHE_HOME = "";
#endif

TEST(HeadlessGameTest, GamesEndInEitherOrderAndGiveBackTheFolderAndTheVariables) {
    struct Case {
        const char* name;
        bool olderEndsFirst;
    };
    const Case cases[] = {{"older one ends first", true}, {"newer one ends first", false}};
    const std::string startedIn = std::filesystem::current_path().string();
    // One variable has a value and the three below are unset, so giving them back means both
    // restoring and removing.
    mv::Platform::setEnvironment("XDG_DATA_HOME", "/somewhere/data", true);
    // Set but empty, where the system has such variables (Windows takes an empty one for none).
    mv::Platform::setEnvironment("XDG_CACHE_HOME", EMPTY_CACHE_HOME, true);
    mv::Platform::unsetEnvironment("XDG_CONFIG_HOME");
    mv::Platform::unsetEnvironment("XDG_STATE_HOME");
    mv::Platform::unsetEnvironment("ALSOFT_DRIVERS");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Held by pointers so that reset() can end the games in either order, which plain locals
        // could not do. The newer game starts inside the older one's folder and variables, so what
        // it finds at its start is not what must be there after both have ended.
        std::unique_ptr<mv::HeadlessGame> older(new mv::HeadlessGame);
        std::unique_ptr<mv::HeadlessGame> newer(new mv::HeadlessGame);
        const std::string newerFolder = newer->getFolder();
        Counter* counter = new Counter;
        newer->runFrames(1);
        if (c.olderEndsFirst) {
            const std::string olderFolder = older->getFolder();
            // Ending the older game must not bring back the starting folder or variables yet,
            // because the newer one still relies on its own.
            older.reset();
            EXPECT_FALSE(std::filesystem::exists(olderFolder));
            EXPECT_EQ(std::filesystem::current_path().string(), newerFolder) << "the newer game keeps its folder";
            EXPECT_EQ(std::string(std::getenv("XDG_DATA_HOME")).rfind(newerFolder, 0), 0u);
            // A new number, so the text found below must come from a frame drawn after the older
            // game ended.
            counter->presses = 7;
            newer->runFrames(1);
            EXPECT_TRUE(newer->findText("Presses 7")) << "the newer game still draws";
            // The counter outlived the older game's end, so that end did not empty the world the
            // newer one uses.
            EXPECT_EQ(mv::WorldManager::getInstance().getObjects().getCount(), 1);
        } else {
            newer.reset();
            // With the older game still alive, the newer one hands back that game's state, not the
            // state from before both.
            EXPECT_EQ(std::filesystem::current_path().string(), older->getFolder()) << "back in the older game's folder";
            EXPECT_EQ(std::string(std::getenv("XDG_DATA_HOME")).rfind(older->getFolder(), 0), 0u);
        }
        // One of the two is already empty by now, and resetting an empty pointer does nothing, so
        // these lines serve both cases.
        older.reset();
        newer.reset();
        EXPECT_FALSE(std::filesystem::exists(newerFolder));
        EXPECT_EQ(std::filesystem::current_path().string(), startedIn);
        // Checked inside the loop, so the second case also starts from the variables as they were
        // set before the first.
        ASSERT_NE(std::getenv("XDG_DATA_HOME"), nullptr);
        EXPECT_STREQ(std::getenv("XDG_DATA_HOME"), "/somewhere/data");
        ASSERT_NE(std::getenv("XDG_CACHE_HOME"), nullptr);
        EXPECT_STREQ(std::getenv("XDG_CACHE_HOME"), EMPTY_CACHE_HOME);
        // A variable that was unset must be unset again; one left behind with some value would
        // fail here.
        for (const char* unset : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "ALSOFT_DRIVERS"})
            EXPECT_EQ(std::getenv(unset), nullptr) << unset;
    }
}
