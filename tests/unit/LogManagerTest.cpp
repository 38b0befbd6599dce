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

// The program's own text is written as it was given: a newline inside it starts a second line,
// and other bytes pass through untouched.
TEST_F(LogManagerTest, TheProgramsOwnTextIsWrittenAsGiven) {
    log.logMessage("a\nb");
    log.logMessage("tab\there, bell\a, \xff and gr\xc3\xbcn");
    log.logMessage("ends in two newlines\n\n");
    EXPECT_EQ(fileText(), "a\nb\ntab\there, bell\a, \xff and gr\xc3\xbcn\nends in two newlines\n\n");
}

// A NUL formatted into the text ends it, as printing it through "%s" would.
TEST_F(LogManagerTest, ANulByteEndsTheText) {
    EXPECT_EQ(log.logMessage("before %c after", '\0'), 8);
    EXPECT_EQ(logLines(), std::vector<std::string>{"before "});
}

// The cut comes before the newline is added, so a long text with newlines inside still gives at
// most 1024 characters in all.
TEST_F(LogManagerTest, TheCutCountsNewlinesInsideTheText) {
    const std::string text = std::string(500, 'x') + "\n" + std::string(1000, 'y');
    EXPECT_EQ(log.logMessage("%s", text.c_str()), 1024);
    EXPECT_EQ(logLines(), (std::vector<std::string>{std::string(500, 'x'), std::string(522, 'y')}));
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
