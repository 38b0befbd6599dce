/*
 * Checks the log from its text rules down to its dealings with the operating system. The first
 * tests start the log through a fixture and compare the file's content and the returned counts;
 * later ones pick the file by program or environment, and make opening or writing fail. The log
 * manager is a singleton and files are named relative to the working directory, so several tests
 * count on a log not yet started and on no "morvane.log" being there. Tests that crash or limit a
 * process do so in a forked child, and the parent judges it by its exit status.
 */
#include <morvane/core/LogManager.h>
#include <morvane/core/Manager.h>
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using testfiles::logLines;

namespace {

// Gives the log back as one string, so blank lines and the number of lines count in a comparison.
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

// A newline is added only where the text does not end in one, so "abc" and "abc\n" give the same
// line; an empty text gives a blank line.
TEST_F(LogManagerTest, EachMessageIsOneLine) {
    log.logMessage("abc");
    log.logMessage("abc\n");
    log.logMessage("%s", "");
    log.logMessage("value %d of %s", 42, "x");
    EXPECT_EQ(fileText(), "abc\nabc\n\nvalue 42 of x\n");
}

TEST_F(LogManagerTest, PercentSignsInTheTextAreWrittenAsTheyAre) {
    // The percent signs arrive as an argument and must not be read as a format a second time.
    log.logMessage("%s", "100% sure, %d %s %n");
    EXPECT_EQ(logLines(), std::vector<std::string>{"100% sure, %d %s %n"});
}

TEST_F(LogManagerTest, LongMessagesAreCutAt1023Characters) {
    const std::string longText(2000, 'x');
    const int written = log.logMessage("%s", longText.c_str());
    // The return value counts the characters written: 1023 of text plus the added newline.
    EXPECT_EQ(written, 1024);
    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], std::string(1023, 'x'));

    // A text of exactly the limit ending in a newline keeps it and gets no second one.
    log.logMessage("%s\n", std::string(1022, 'y').c_str());
    // 1022 characters and the newline make 1023, which just fits, so nothing is cut.
    EXPECT_EQ(logLines().back(), std::string(1022, 'y'));
    EXPECT_EQ(logLines().size(), 2u);
}

// The program's own text is written as it was given: a newline inside it starts a second line,
// and other bytes pass through untouched.
TEST_F(LogManagerTest, TheProgramsOwnTextIsWrittenAsGiven) {
    log.logMessage("a\nb");
    log.logMessage("tab\there, bell\a, \xff and gr\xc3\xbcn");
    log.logMessage("ends in two newlines\n\n");
    // The last text already ends in a newline and gets no third one: its line is followed by a
    // single blank line.
    EXPECT_EQ(fileText(), "a\nb\ntab\there, bell\a, \xff and gr\xc3\xbcn\nends in two newlines\n\n");
}

// A NUL formatted into the text ends it, as printing it through "%s" would.
TEST_F(LogManagerTest, ANulByteEndsTheText) {
    // "before " has 7 characters and the newline makes 8; what follows the NUL is dropped.
    EXPECT_EQ(log.logMessage("before %c after", '\0'), 8);
    EXPECT_EQ(logLines(), std::vector<std::string>{"before "});
}

// The cut comes before the newline is added, so a long text with newlines inside still gives at
// most 1024 characters in all.
TEST_F(LogManagerTest, TheCutCountsNewlinesInsideTheText) {
    const std::string text = std::string(500, 'x') + "\n" + std::string(1000, 'y');
    // The cut leaves 500 + 1 + 522 = 1023 characters, and the final newline brings it to 1024.
    EXPECT_EQ(log.logMessage("%s", text.c_str()), 1024);
    EXPECT_EQ(logLines(), (std::vector<std::string>{std::string(500, 'x'), std::string(522, 'y')}));
}

TEST_F(LogManagerTest, StartingTwiceKeepsTheFileAndShuttingDownTwiceIsHarmless) {
    log.logMessage("first");
    // Starting an open log succeeds and leaves its content alone, unlike the plain Manager below,
    // whose second start returns -1.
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
    // The shutdown is needed: starting a log that is still open would keep the earlier line.
    log.shutDown();
    ASSERT_EQ(log.startUp(), 0);
    log.logMessage("this run");
    EXPECT_EQ(fileText(), "this run\n");
}

TEST_F(LogManagerTest, AutoFlushedLinesSurviveAnAbnormalEnd) {
    // Empties the stdio buffers before the fork, so the child does not inherit pending output and
    // write it a second time.
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        log.logMessage("written before the crash");
        // Neither shutDown() nor a destructor runs after this, so the line survives only if
        // logMessage() has already passed it on to the system.
        std::abort();
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(testfiles::logHas("written before the crash"));
}

TEST(LogManagerWithoutFileTest, WritesNothingBeforeStartUp) {
    // Holds only while nothing in this process has started the log, so this test does without the
    // fixture.
    EXPECT_EQ(mv::LogManager::getInstance().logMessage("nowhere"), -1);
}

TEST(LogManagerWithoutFileTest, StartUpFailsWhenTheFileCannotBeOpened) {
    // A directory in the log file's place cannot be opened for writing, not even by root.
    ASSERT_EQ(mkdir("morvane.log", 0700), 0);
    EXPECT_EQ(mv::LogManager::getInstance().startUp(), -1);
    EXPECT_EQ(mv::LogManager::getInstance().logMessage("nowhere"), -1);
}

namespace {
// Adds nothing of its own, so the test below sees the base class's start and stop rules alone.
class PlainManager : public mv::Manager {};
} // namespace

TEST(ManagerTest, StartsOnceUntilShutDown) {
    PlainManager manager;
    EXPECT_FALSE(manager.isStarted());
    EXPECT_EQ(manager.startUp(), 0);
    // The second start is refused, but the manager stays started.
    EXPECT_EQ(manager.startUp(), -1);
    EXPECT_TRUE(manager.isStarted());
    manager.shutDown();
    EXPECT_FALSE(manager.isStarted());
    EXPECT_EQ(manager.startUp(), 0);
    manager.setType("Plain");
    EXPECT_EQ(manager.getType(), "Plain");
}

namespace {

// What the process writes on stderr while it lives, read back as lines.
class CapturedStderr {
public:
    // The original stderr is duplicated before anything is redirected, as the destructor needs it
    // to undo the change. The flush sends text buffered so far to the old target and not into the
    // file.
    CapturedStderr() : m_saved(dup(STDERR_FILENO)) {
        std::fflush(stderr);
        const int file = open(FILE_NAME, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, STDERR_FILENO);
        // Descriptor 2 now refers to the file and keeps it open, so this one is no longer needed.
        close(file);
    }
    ~CapturedStderr() {
        // Flushed while the file is still the target; after the dup2 below, leftover text would
        // land on the real stderr.
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
    }
    // A copy would restore and close the same saved descriptor twice.
    CapturedStderr(const CapturedStderr&) = delete;
    CapturedStderr& operator=(const CapturedStderr&) = delete;

    std::vector<std::string> lines() const {
        // Text still in the stdio buffer would be missing from the file read next.
        std::fflush(stderr);
        return testfiles::readLines(FILE_NAME);
    }

private:
    static constexpr const char* FILE_NAME = "stderr.txt";
    int m_saved;
};

std::string workingDirectory() { return std::filesystem::current_path().string(); }

} // namespace

TEST(LogFileTest, TheProgramsChoiceWinsOverTheEnvironmentWhichWinsOverTheDefault) {
    mv::LogManager& log = mv::LogManager::getInstance();
    // given is what the program passes, environment the variable's value, and null stands for not
    // set. An empty string counts as no choice in both places.
    const struct {
        const char* given;
        const char* environment;
        std::string written;
    } cases[] = {
        {nullptr, nullptr, "morvane.log"},
        {nullptr, "", "morvane.log"},
        {nullptr, "from-environment.log", "from-environment.log"},
        {"given.log", "from-environment.log", "given.log"},
        {"", "from-environment.log", "from-environment.log"},
        {"given.log", nullptr, "given.log"},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written + " with " + (c.given ? c.given : "null") + ", " + (c.environment ? c.environment : "unset"));
        if (c.environment)
            setenv("MORVANE_LOG_FILE", c.environment, 1);
        else
            unsetenv("MORVANE_LOG_FILE");
        // Replaces the choice of the pass before: the empty string after "given.log" must bring
        // the environment's name back.
        log.setLogFile(c.given);
        EXPECT_EQ(log.getLogFile(), c.written);
        // Removes what an earlier pass left, so the line read back can only come from this run.
        std::filesystem::remove(c.written);
        ASSERT_EQ(log.startUp(), 0);
        const std::string line = "run " + std::to_string(++run);
        log.logMessage("%s", line.c_str());
        log.shutDown();
        EXPECT_EQ(testfiles::readLines(c.written), std::vector<std::string>{line});
    }
    // The variable belongs to the whole process and would steer the log of later tests.
    unsetenv("MORVANE_LOG_FILE");
}

// Parallel tests, or a game run beside its tests, each keep their own log.
TEST(LogFileTest, APathGivenWhileTheLogIsOpenTakesEffectAtTheNextStartUp) {
    mv::LogManager& log = mv::LogManager::getInstance();
    ASSERT_EQ(mkdir("logs", 0700), 0);
    ASSERT_EQ(log.startUp(), 0);
    log.setLogFile("logs/second.log");
    // While the log is open, the name reported is that of the file being written, not the one
    // chosen for the next start.
    EXPECT_EQ(log.getLogFile(), "morvane.log");
    log.logMessage("first");
    log.shutDown();
    EXPECT_EQ(log.getLogFile(), "logs/second.log");
    ASSERT_EQ(log.startUp(), 0);
    log.logMessage("second");
    log.shutDown();
    EXPECT_EQ(testfiles::readLines("morvane.log"), std::vector<std::string>{"first"});
    EXPECT_EQ(testfiles::readLines("logs/second.log"), std::vector<std::string>{"second"});
}

// Nobody reads a log that is not written, so stderr says so, once, with the whole path.
TEST(LogFileTest, ALogThatCannotBeOpenedIsSaidOnceOnStderr) {
    mv::LogManager& log = mv::LogManager::getInstance();
    const CapturedStderr stderrLines;
    ASSERT_EQ(mkdir("morvane.log", 0700), 0);
    EXPECT_EQ(log.startUp(), -1);
    // The second attempt fails as well but must add nothing to stderr, where one line is expected
    // for both.
    EXPECT_EQ(log.startUp(), -1);
    EXPECT_EQ(log.logMessage("lost"), -1);
    EXPECT_EQ(stderrLines.lines(), std::vector<std::string>{"LogManager::startUp(): Cannot open the log file " +
                                                             workingDirectory() +
                                                             "/morvane.log (Is a directory); nothing is logged."});
}

TEST(LogFileTest, AFullDiskFailsEachWriteAndIsSaidOnceOnStderr) {
    mv::LogManager& log = mv::LogManager::getInstance();
    const CapturedStderr stderrLines;
    // Linux lets this device be opened but fails writes to it for lack of space, so start-up
    // succeeds and the trouble begins with the first message.
    log.setLogFile("/dev/full");
    ASSERT_EQ(log.startUp(), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(log.logMessage("line %d", i), -1) << i;
    EXPECT_EQ(stderrLines.lines(), std::vector<std::string>{"LogManager::logMessage(): Cannot write to the log file "
                                                             "/dev/full (No space left on device); log lines are "
                                                             "being lost."});
}

// Past `ulimit -f` the kernel's SIGXFSZ would end the program at its next log line.
TEST(LogFileTest, AFileSizeLimitFailsTheWriteInsteadOfEndingTheProgram) {
    // The limit is set in a forked child because it holds for the whole process, and a lowered
    // hard limit cannot be raised again without privileges.
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const CapturedStderr stderrLines;
        const rlimit limit{1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        mv::LogManager& log = mv::LogManager::getInstance();
        if (log.startUp() != 0)
            _exit(10);
        // 1024 bytes hold ten lines of 100; the eleventh is cut at the limit.
        int failed = 0;
        // Ten lines of 99 characters and a newline take 1000 bytes. The eleventh finds room for 24
        // and fails, as do the 19 after it, which gives the 20 failures checked below.
        for (int i = 0; i < 30; ++i)
            failed += log.logMessage("%s", std::string(99, 'x').c_str()) == -1;
        const std::vector<std::string> said = stderrLines.lines();
        const bool saidOnce = said.size() == 1 && said[0].find("(File too large)") != std::string::npos;
        // _exit() ends the child at once, so it does not go on to run the parent's remaining tests
        // or exit handlers. Code 10 means the log did not start, 11 that the counts or the message
        // were wrong.
        _exit(failed == 20 && saidOnce ? 0 : 11);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Death by SIGXFSZ would show up here as an end by signal.
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The 1000 bytes of whole lines and the 24 of the cut one stay in the file.
    EXPECT_EQ(std::filesystem::file_size("morvane.log"), 1024u);
}

namespace {
// Does nothing, as only its address is compared.
void programsOwnHandler(int) {}
} // namespace

TEST(LogFileTest, AFileSizeHandlerOfTheProgramIsKept) {
    // Installed before start-up, so the check shows that starting the log leaves an existing
    // handler in place.
    std::signal(SIGXFSZ, programsOwnHandler);
    ASSERT_EQ(mv::LogManager::getInstance().startUp(), 0);
    struct sigaction current {};
    // With no new action given, sigaction() only reads the current one.
    sigaction(SIGXFSZ, nullptr, &current);
    EXPECT_EQ(current.sa_handler, programsOwnHandler);
}
