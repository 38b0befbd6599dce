// Where the program finds its files, how many of them it lost, and what it tells the player.
#include "Game.h"
#include "program/DataDirectory.h"
#include "program/StartupReport.h"

#include "TestFiles.h"

#include <morvane/core/Platform.h>
#include <morvane/app/GameManager.h>
#include <morvane/resources/ResourceManager.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A folder that holds the game's files as far as the lookup is concerned.
std::string gameFolder(const std::string& path) {
    // The subfolder alone marks a data folder for the lookup; its contents do not matter here. The
    // path is returned absolute and with forward slashes, to match the form of the expected
    // results.
    fs::create_directories(path + "/sprites-simple");
    return fs::absolute(path).generic_string();
}

} // namespace

// The cases walk down the order of search: override, working directory, installed copy, source
// tree. Each later case takes away the place that won before it.
TEST(DataDirectoryTest, TheFirstPlaceHoldingTheFilesWinsAndTheOverrideAlways) {
    // The installed copy is found relative to the program: prefix/bin with "../share/sharktank"
    // leads to prefix/share/sharktank.
    const std::string installedProgram = fs::absolute("prefix/bin").generic_string();
    fs::create_directories(installedProgram);
    const std::string installed = gameFolder("prefix/share/sharktank");
    const std::string source = gameFolder("source");
    const std::string elsewhere = gameFolder("elsewhere");
    // A folder that exists but lacks sprites-simple, used both as a wrong override and as a
    // program folder with no installed copy near it.
    fs::create_directories("empty");
    struct Case {
        const char* what;
        std::string override;
        // Whether the working directory itself holds sprites-simple while this case runs.
        bool filesHere;
        std::string programDirectory;
        // Ends in a slash so that file names can simply be appended; an empty string means the
        // working directory.
        std::string expected;
    };
    const Case cases[] = {
        {"override first", elsewhere, true, installedProgram, elsewhere + "/"},
        {"a wrong override is still used", fs::absolute("empty").generic_string(), true, installedProgram,
         fs::absolute("empty").generic_string() + "/"},
        {"then the working directory", "", true, installedProgram, ""},
        {"then the installed copy", "", false, installedProgram, installed + "/"},
        {"then the source tree", "", false, fs::absolute("empty").generic_string(), source + "/"},
        {"then the source tree, program unknown", "", false, "", source + "/"},
    };
    for (const Case& c : cases) {
        // The marker folder is made or removed for each case, so no case depends on what the one
        // before it left behind.
        if (c.filesHere)
            fs::create_directories("sprites-simple");
        else
            fs::remove_all("sprites-simple");
        EXPECT_EQ(findDataDirectory(c.override, c.programDirectory, "../share/sharktank", source), c.expected) << c.what;
    }
    EXPECT_EQ(findDataDirectory("", "", "", fs::absolute("empty").generic_string()), "") << "nowhere: the working directory";
    // An override is taken as given: it stays relative, its existence is not checked, and its
    // final slash is not doubled.
    EXPECT_EQ(findDataDirectory("relative/dir/", "", "", ""), "relative/dir/");
}

TEST(DataDirectoryTest, TheEnvironmentOverridesUnlessTheOptionIsGiven) {
    const std::string elsewhere = gameFolder("elsewhere");
    const std::string option = gameFolder("option");
    // The environment belongs to the whole process, so the variable is removed again below, before
    // it could reach other tests.
    mv::Platform::setEnvironment(DATA_DIR_VARIABLE, elsewhere.c_str(), true);
    EXPECT_EQ(findGameDataDirectory(""), elsewhere + "/");
    EXPECT_EQ(findGameDataDirectory(option), option + "/");
    mv::Platform::unsetEnvironment(DATA_DIR_VARIABLE);
    EXPECT_EQ(findGameDataDirectory(option), option + "/");
}

TEST(StartupReportTest, OneLineForWhatWasLostAndNoneWhenNothingWas) {
    struct Case {
        // True when the font loaded; the message mentions the font only when this is false.
        bool font;
        int failed;
        std::string line;
    };
    // The number of failed files appears only when it is above 0, and the hint about the folder
    // only when all 30 failed, which suggests a wrong folder rather than a few lost files.
    const Case cases[] = {
        {true, 0, ""},
        {true, 3, "sharktank: 3 of 30 files failed to load; see morvane.log"},
        {false, 0, "sharktank: the font failed to load; see morvane.log"},
        {false, 1, "sharktank: the font and 1 of 30 files failed to load; see morvane.log"},
        {true, 30, "sharktank: 30 of 30 files failed to load; see morvane.log (SHARKTANK_DATA_DIR names the folder "
                   "holding sprites-simple/ and sounds/)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(startupSummary(c.font, c.failed, 30), c.line) << c.font << " " << c.failed;
    EXPECT_EQ(noWindowMessage(nullptr),
              "sharktank: could not open a window: DISPLAY is not set, so there is no X display to open it on; see morvane.log");
    // A variable that is set but empty counts as not set and gives the same message.
    EXPECT_EQ(noWindowMessage(""), noWindowMessage(nullptr));
    EXPECT_EQ(noWindowMessage(":7"), "sharktank: could not open a window: no X display answers at DISPLAY=:7; see morvane.log");
}

TEST(StartupReportTest, NamesBothSizesOfATerminalTooSmall) {
    EXPECT_EQ(noTerminalMessage(80, 24, 160, 48),
              "sharktank: the terminal is 80 x 24 characters; it must be at least 160 x 48");
    // One dimension is enough to fail: 200 columns are plenty, but 47 rows are one short.
    EXPECT_EQ(noTerminalMessage(200, 47, 160, 48),
              "sharktank: the terminal is 200 x 47 characters; it must be at least 160 x 48");
    // A size of 0 by 0 stands for no terminal at all, so the message asks for one instead of
    // comparing sizes.
    EXPECT_EQ(noTerminalMessage(0, 0, 160, 48), "sharktank: --terminal needs a terminal on standard input and output");
    // At exactly the required size the terminal is not too small, so the message turns to another
    // cause: the given reason, if there is one, and the log.
    EXPECT_EQ(noTerminalMessage(160, 48, 160, 48), "sharktank: could not draw in the terminal; see morvane.log");
    EXPECT_EQ(noTerminalMessage(160, 48, 160, 48, "the terminal type \"dumb\" cannot move the cursor"),
              "sharktank: could not draw in the terminal: the terminal type \"dumb\" cannot move the cursor; see morvane.log");
    EXPECT_EQ(noTerminalMessage(80, 24, 160, 48, "any reason"),
              "sharktank: the terminal is 80 x 24 characters; it must be at least 160 x 48")
        << "too small says the sizes";
}

TEST(StartupReportTest, LoadingCountsTheFilesThatFailed) {
    // This test makes no GameDriver, so it starts the engine itself before loading anything.
    mv::GameManager::getInstance().startUp();
    EXPECT_EQ(assetCount(), 30);
    // The result is the number of files that failed. Nothing can be found in a folder that does
    // not exist, so it equals the whole count.
    EXPECT_EQ(loadAssets("nowhere/"), 30);
    const std::string source = MORVANE_SOURCE_DIR;
    if (!fs::exists(source + "/sprites-simple/bomb-spr.txt"))
        GTEST_SKIP() << "the game's files are not there";
    // With the real files the same call must report no failure, which also checks the file names
    // in the manifest against the source tree.
    EXPECT_EQ(loadAssets(source + "/"), 0);
    EXPECT_TRUE(testfiles::logHas("ResourceManager::loadSprite - Successfully loaded sprite: " + source
                                  + "/sprites-simple/bomb-spr.txt with label: bomb"));
    EXPECT_NE(mv::ResourceManager::getInstance().getSprite("bomb"), nullptr);
}
