#include <morvane/core/LogManager.h>
#include <morvane/core/Manager.h>
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using testfiles::logLines;

namespace {

std::string fileText() {
    std::string text;
    for (const std::string& line : testfiles::readLines("morvane.log"))
        text += line + "\n";
    return text;
}

class LogManagerTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(log.startUp(), 0); }
    mv::LogManager& log = mv::LogManager::getInstance();
};

} // namespace

TEST_F(LogManagerTest, EachMessageIsOneLine) {
    log.logMessage("abc");
    log.logMessage("abc\n");
    log.logMessage("%s", "");
    log.logMessage("value %d of %s", 42, "x");
    EXPECT_EQ(fileText(), "abc\nabc\n\nvalue 42 of x\n");
}

TEST_F(LogManagerTest, PercentSignsInTheTextAreWrittenAsTheyAre) {
    log.logMessage("%s", "100% sure, %d %s %n");
    EXPECT_EQ(logLines(), std::vector<std::string>{"100% sure, %d %s %n"});
}

TEST_F(LogManagerTest, LongMessagesAreCutAt1023Characters) {
    const std::string longText(2000, 'x');
    const int written = log.logMessage("%s", longText.c_str());
    EXPECT_EQ(written, 1024);
    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], std::string(1023, 'x'));

    // A text of exactly the limit ending in a newline keeps it and gets no second one.
    log.logMessage("%s\n", std::string(1022, 'y').c_str());
    EXPECT_EQ(logLines().back(), std::string(1022, 'y'));
    EXPECT_EQ(logLines().size(), 2u);
}

// Messages quote file content; whatever bytes it holds, the log shows them as visible text, one
// message a line, and leaves printable text and UTF-8 characters as they are.
TEST_F(LogManagerTest, ControlBytesAndNonUtf8BytesAreShownAsEscapes) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\x1b[2J\x1b[31mred", "\\x1b[2J\\x1b[31mred"},
        {"bell\a and backspace\b", "bell\\x07 and backspace\\x08"},
        {"two\nlines", "two\\nlines"},
        {"ends in two newlines\n\n", "ends in two newlines\\n"},
        {"cr\r and tab\t", "cr\\r and tab\\t"},
        {"delete\x7f", "delete\\x7f"},
        {"not UTF-8 \xff\xfe\x80", "not UTF-8 \\xff\\xfe\\x80"},
        {"C1 control \xc2\x9b" "31m", "C1 control \\xc2\\x9b31m"},
        {"overlong \xc0\xaf and surrogate \xed\xa0\x80", "overlong \\xc0\\xaf and surrogate \\xed\\xa0\\x80"},
        {"cut short \xe2\x98", "cut short \\xe2\\x98"},
        {"gr\xc3\xbcn \xe2\x98\x83 \xf0\x9f\xa6\x88 \xc2\xa0", "gr\xc3\xbcn \xe2\x98\x83 \xf0\x9f\xa6\x88 \xc2\xa0"},
        {"C:\\sprites\\x1b is text", "C:\\sprites\\x1b is text"},
    };
    for (const auto& c : cases)
        log.logMessage("%s", c.first.c_str());
    log.logMessage("nul %c inside", '\0');

    std::vector<std::string> expected;
    for (const auto& c : cases)
        expected.push_back(c.second);
    expected.push_back("nul \\x00 inside");
    EXPECT_EQ(logLines(), expected);
}

// The line keeps its limit of 1023 characters after the escapes, and a cut never splits an escape
// or a character.
TEST_F(LogManagerTest, EscapedTextIsCutBeforeTheEscapeThatWouldPassTheLimit) {
    const std::string escapes(10, '\x1b');
    const std::string e_acute = "\xc3\xa9";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {std::string(1000, 'x') + escapes, std::string(1000, 'x') + "\\x1b\\x1b\\x1b\\x1b\\x1b"},
        {std::string(1021, 'x') + e_acute, std::string(1021, 'x') + e_acute},
        {std::string(1022, 'x') + e_acute, std::string(1022, 'x')},
        {std::string(1021, 'x') + "\n\n", std::string(1021, 'x') + "\\n"},
        {std::string(1022, 'x') + "\t", std::string(1022, 'x')},
    };
    for (const auto& c : cases) {
        const int written = log.logMessage("%s", c.first.c_str());
        EXPECT_EQ(written, static_cast<int>(c.second.size()) + 1);
    }
    std::vector<std::string> expected;
    for (const auto& c : cases)
        expected.push_back(c.second);
    EXPECT_EQ(logLines(), expected);
}

TEST_F(LogManagerTest, StartingTwiceKeepsTheFileAndShuttingDownTwiceIsHarmless) {
    log.logMessage("first");
    EXPECT_EQ(log.startUp(), 0);
    log.logMessage("second");
    EXPECT_EQ(fileText(), "first\nsecond\n");
    log.shutDown();
    log.shutDown();
    EXPECT_EQ(log.logMessage("after"), -1);
    EXPECT_EQ(fileText(), "first\nsecond\n");
}

TEST_F(LogManagerTest, StartingEmptiesALogOfAnEarlierRun) {
    log.logMessage("earlier run");
    log.shutDown();
    ASSERT_EQ(log.startUp(), 0);
    log.logMessage("this run");
    EXPECT_EQ(fileText(), "this run\n");
}

TEST_F(LogManagerTest, AutoFlushedLinesSurviveAnAbnormalEnd) {
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        log.logMessage("written before the crash");
        std::abort();
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(testfiles::logHas("written before the crash"));
}

TEST(LogManagerWithoutFileTest, WritesNothingBeforeStartUp) {
    EXPECT_EQ(mv::LogManager::getInstance().logMessage("nowhere"), -1);
}

TEST(LogManagerWithoutFileTest, StartUpFailsWhenTheFileCannotBeOpened) {
    // A directory in the log file's place cannot be opened for writing, not even by root.
    ASSERT_EQ(mkdir("morvane.log", 0700), 0);
    EXPECT_EQ(mv::LogManager::getInstance().startUp(), -1);
    EXPECT_EQ(mv::LogManager::getInstance().logMessage("nowhere"), -1);
}

namespace {
class PlainManager : public mv::Manager {};
} // namespace

TEST(ManagerTest, StartsOnceUntilShutDown) {
    PlainManager manager;
    EXPECT_FALSE(manager.isStarted());
    EXPECT_EQ(manager.startUp(), 0);
    EXPECT_EQ(manager.startUp(), -1);
    EXPECT_TRUE(manager.isStarted());
    manager.shutDown();
    EXPECT_FALSE(manager.isStarted());
    EXPECT_EQ(manager.startUp(), 0);
    manager.setType("Plain");
    EXPECT_EQ(manager.getType(), "Plain");
}
