#include "GameDriver.h"

#include "program/BestScore.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string PATH = GameDriver::bestScorePath();

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file in the folder, so that a test sees a temporary file left behind.
std::vector<std::string> folderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

void writeSaved(const std::string& text) { GameDriver::writeBestScoreFile(text); }

int logLinesStartingWith(const std::string& prefix) {
    int count = 0;
    for (const std::string& line : testfiles::logLines())
        count += line.rfind(prefix, 0) == 0;
    return count;
}

} // namespace

struct ParseCase {
    const char* text;
    int value;
};

void PrintTo(const ParseCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class BestScoreParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(BestScoreParseTest, OneDecimalNumberOnOneLine) {
    EXPECT_EQ(BestScore::parse(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Texts, BestScoreParseTest,
                         testing::Values(ParseCase{"0\n", 0}, ParseCase{"1234\n", 1234}, ParseCase{"1234", 1234},
                                         ParseCase{"999999999\n", 999999999}, ParseCase{"", -1}, ParseCase{"\n", -1},
                                         ParseCase{"1234567890\n", -1}, ParseCase{"-5\n", -1}, ParseCase{"+5\n", -1},
                                         ParseCase{" 12\n", -1}, ParseCase{"12 \n", -1}, ParseCase{"12\n\n", -1},
                                         ParseCase{"12\r\n", -1}, ParseCase{"12x\n", -1}, ParseCase{"1e3\n", -1},
                                         ParseCase{"\xff\xfe", -1}));

TEST(BestScoreTest, TheFileGoesInTheUsersDataFolderUnderTheGamesName) {
    GameDriver driver;
    setenv("XDG_DATA_HOME", "/data/home", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(BestScore::filePath(), "/data/home/sharktank/best-score");
    // A data folder that is not absolute is ignored, as is an empty one.
    setenv("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_EQ(BestScore::filePath(), "/home/player/.local/share/sharktank/best-score");
    setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(BestScore::filePath(), "/home/player/.local/share/sharktank/best-score");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(BestScore::filePath(), "/home/player/.local/share/sharktank/best-score");
    setenv("HOME", "home/player", 1);
    EXPECT_EQ(BestScore::filePath(), "");
}

TEST(BestScoreTest, SurvivesASecondRunAndOnlyABetterScoreReplacesIt) {
    GameDriver driver;
    const std::string path = fs::absolute(PATH).string();
    {
        BestScore firstRun(path);
        EXPECT_EQ(firstRun.getValue(), 0);
        EXPECT_EQ(firstRun.record(500), 0);
        EXPECT_EQ(firstRun.getValue(), 500);
    }
    EXPECT_EQ(fileText(path), "500\n");
    // The folders made for it are the user's alone.
    struct stat status;
    ASSERT_EQ(stat("data/sharktank", &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    BestScore secondRun(path);
    EXPECT_EQ(secondRun.getValue(), 500);
    EXPECT_TRUE(testfiles::logHas("BestScore::load(): Best score 500"));
    EXPECT_EQ(secondRun.record(300), 0);
    EXPECT_EQ(secondRun.getValue(), 500);
    EXPECT_EQ(fileText(path), "500\n");
    EXPECT_EQ(secondRun.record(700), 0);
    EXPECT_EQ(fileText(path), "700\n");
    EXPECT_EQ(BestScore(path).getValue(), 700);
    EXPECT_EQ(folderEntries("data/sharktank"), std::vector<std::string>{"best-score"}) << "a temporary file is left";
}

TEST(BestScoreTest, ANewScoreReplacesTheFileInsteadOfRewritingIt) {
    GameDriver driver;
    writeSaved("100\n");
    // A reader that opened the old file keeps seeing the whole old file: the new one is renamed in.
    ASSERT_EQ(link(PATH.c_str(), "old-best-score"), 0);
    BestScore best(PATH);
    EXPECT_EQ(best.record(200), 0);
    EXPECT_EQ(fileText(PATH), "200\n");
    EXPECT_EQ(fileText("old-best-score"), "100\n");
}

TEST(BestScoreTest, ALinkInPlaceOfTheFileIsReplacedAndWhatItPointsAtIsLeftAlone) {
    GameDriver driver;
    testfiles::writeFile("other-file", "300\n");
    fs::create_directories("data/sharktank");
    fs::create_symlink(fs::absolute("other-file"), PATH);
    BestScore best(PATH);
    EXPECT_EQ(best.getValue(), 300);
    EXPECT_EQ(best.record(400), 0);
    EXPECT_FALSE(fs::is_symlink(PATH));
    EXPECT_EQ(fileText(PATH), "400\n");
    EXPECT_EQ(fileText("other-file"), "300\n");
}

TEST(BestScoreTest, AMissingFileStartsFromZeroSaysSoOnceAndIsWrittenAtTheFirstRecord) {
    GameDriver driver;
    BestScore best(PATH);
    EXPECT_EQ(best.getValue(), 0);
    EXPECT_EQ(best.getValue(), 0);
    EXPECT_EQ(testfiles::logCount("BestScore::load(): No best score yet in " + PATH + "; starting from 0."), 1);
    EXPECT_EQ(logLinesStartingWith("BestScore::"), 1);
    // Even a game of no points leaves a valid file behind.
    EXPECT_EQ(best.record(0), 0);
    EXPECT_EQ(fileText(PATH), "0\n");
}

struct DamagedCase {
    const char* name;
    void (*make)();
};

void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

class DamagedBestScoreTest : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedBestScoreTest, StartsFromZeroSaysSoOnceAndIsReplacedByTheNextScore) {
    const DamagedCase& c = GetParam();
    GameDriver driver;
    fs::create_directories("data/sharktank");
    c.make();
    BestScore best(PATH);
    EXPECT_EQ(best.getValue(), 0);
    EXPECT_EQ(best.getValue(), 0);
    EXPECT_EQ(testfiles::logCount("BestScore::load(): Damaged best score file " + PATH + "; starting from 0."), 1);
    EXPECT_EQ(logLinesStartingWith("BestScore::"), 1);
    EXPECT_EQ(best.record(40), 0);
    EXPECT_EQ(fileText(PATH), "40\n");
    EXPECT_EQ(BestScore(PATH).getValue(), 40);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedBestScoreTest,
    testing::Values(DamagedCase{"Empty", [] { writeSaved(""); }},
                    DamagedCase{"Words", [] { writeSaved("my best was 1200\n"); }},
                    DamagedCase{"Negative", [] { writeSaved("-300\n"); }},
                    DamagedCase{"TooLong", [] { writeSaved(std::string(5000, '7')); }},
                    DamagedCase{"CutShort", [] { writeSaved(std::string("12\0", 3)); }},
                    // A pipe in its place would hold up a blocking read for ever.
                    DamagedCase{"Pipe", [] { ASSERT_EQ(mkfifo(PATH.c_str(), 0600), 0); }}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST(BestScoreTest, AFolderInPlaceOfTheFileIsReadAsDamagedAndCannotBeReplaced) {
    GameDriver driver;
    fs::create_directories(PATH);
    BestScore best(PATH);
    EXPECT_EQ(best.getValue(), 0);
    EXPECT_TRUE(testfiles::logHas("BestScore::load(): Damaged best score file " + PATH + "; starting from 0."));
    EXPECT_EQ(best.record(60), -1);
    EXPECT_EQ(best.getValue(), 60);
    EXPECT_TRUE(fs::is_directory(PATH));
    EXPECT_EQ(folderEntries("data/sharktank"), std::vector<std::string>{"best-score"}) << "a temporary file is left";
}

TEST(BestScoreTest, AnUnwritableFolderKeepsTheScoreForThisRunAndSaysSoOnce) {
    GameDriver driver;
    // A file where the data folder should be: no folder can be made in it, not even by root.
    testfiles::writeFile("data", "not a folder\n");
    BestScore best(PATH);
    EXPECT_EQ(best.record(80), -1);
    EXPECT_EQ(best.record(90), -1);
    EXPECT_EQ(best.getValue(), 90);
    EXPECT_EQ(logLinesStartingWith("BestScore::record(): Cannot write " + PATH), 1);
    EXPECT_EQ(fileText("data"), "not a folder\n");
}

TEST(BestScoreTest, WithoutADataFolderTheScoreIsKeptForThisRunOnly) {
    GameDriver driver;
    BestScore best("");
    EXPECT_EQ(best.getValue(), 0);
    EXPECT_EQ(best.record(120), -1);
    EXPECT_EQ(best.getValue(), 120);
    EXPECT_EQ(logLinesStartingWith("BestScore::"), 1);
}
