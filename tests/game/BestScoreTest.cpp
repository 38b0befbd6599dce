/*
 * Checks how the best score is parsed, located, loaded and replaced, using real files, links, a
 * pipe, folder locks and a second process. A typical test makes a GameDriver, puts something at
 * PATH, and only then makes a BestScore there, because what it finds in place is what is being
 * tested. Results are read from record's status, the value kept in memory, the bytes of the file,
 * the folder's entries and the log. Several tests end with a fresh BestScore on the same path, to
 * show that the file alone carries the score over.
 */
#include "GameDriver.h"

#include "program/BestScore.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Set during static initialisation, before a GameDriver exists. The tests also spell out its
// folder as data/sharktank, so the two must stay in step.
const std::string PATH = GameDriver::bestScorePath();

// A file that cannot be opened reads as "", just like an empty one, so comparing with some text
// also proves that the file exists. Binary mode keeps the line ending exactly as written.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file in the folder, so that a test sees a temporary file left behind.
std::vector<std::string> folderEntries(const std::string& folder) {
    std::vector<std::string> names;
    // The order of a directory_iterator is unspecified, so comparing the result with a list works
    // here because the lists expected below have a single name. A missing folder throws, which
    // fails the test.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

void writeSaved(const std::string& text) { GameDriver::writeBestScoreFile(text); }

// Searching backwards from position 0 can match at position 0 alone, so this is a test for a
// prefix. Passing "BestScore::" counts the messages of the whole class, which shows that no second
// message came beside the expected one.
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

// googletest finds this by the type of its argument, so it has to stay in the namespace of
// ParseCase. Without it a failure would show the raw bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class BestScoreParseTest : public testing::TestWithParam<ParseCase> {};

// The value -1 stands for refused text. It cannot be mistaken for a score, since a minus sign is
// refused too.
TEST_P(BestScoreParseTest, OneDecimalNumberOnOneLine) {
    EXPECT_EQ(BestScore::parse(GetParam().text), GetParam().value);
}

// The limit is on length, not on overflow: nine digits pass, and 1234567890 is refused although it
// would fit in a 32-bit int. One newline at the end may be there or not, but a second one, a
// carriage return or a space is refused.
INSTANTIATE_TEST_SUITE_P(Texts, BestScoreParseTest,
                         testing::Values(ParseCase{"0\n", 0}, ParseCase{"1234\n", 1234}, ParseCase{"1234", 1234},
                                         ParseCase{"999999999\n", 999999999}, ParseCase{"", -1}, ParseCase{"\n", -1},
                                         ParseCase{"1234567890\n", -1}, ParseCase{"-5\n", -1}, ParseCase{"+5\n", -1},
                                         ParseCase{" 12\n", -1}, ParseCase{"12 \n", -1}, ParseCase{"12\n\n", -1},
                                         ParseCase{"12\r\n", -1}, ParseCase{"12x\n", -1}, ParseCase{"1e3\n", -1},
                                         ParseCase{"\xff\xfe", -1}));

// HOME stays valid while the values of XDG_DATA_HOME are tried in turn, so each fallback gives the
// same path. Only at the end is HOME made relative too, which leaves no folder to use and gives an
// empty path.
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
        // The block ends the first run before the second begins, so the second can know the 500
        // from the file alone.
        BestScore firstRun(path);
        EXPECT_EQ(firstRun.getValue(), 0);
        EXPECT_EQ(firstRun.record(500), 0);
        EXPECT_EQ(firstRun.getValue(), 500);
    }
    EXPECT_EQ(fileText(path), "500\n");
    // The folders made for it are the user's alone.
    struct stat status;
    // ASSERT stops the test when stat fails, as status would then be read without having been
    // filled in. The mask drops the file type bits and leaves the permissions.
    ASSERT_EQ(stat("data/sharktank", &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    BestScore secondRun(path);
    EXPECT_EQ(secondRun.getValue(), 500);
    EXPECT_TRUE(testfiles::logHas("BestScore::load(): Best score 500"));
    // A score that is not better still gives 0: the result tells whether saving went well, not
    // whether the record was beaten.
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
    // The target is made absolute because a relative one is resolved from the link's own folder,
    // and would be looked for in data/sharktank.
    fs::create_symlink(fs::absolute("other-file"), PATH);
    BestScore best(PATH);
    // Reading follows the link, so the 300 behind it counts. Replacing works on the link itself,
    // which is why a plain file stands there afterwards.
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
    // The second call is there for the log: loading again would repeat the message counted below.
    EXPECT_EQ(best.getValue(), 0);
    EXPECT_EQ(testfiles::logCount("BestScore::load(): No best score yet in " + PATH + "; starting from 0."), 1);
    EXPECT_EQ(logLinesStartingWith("BestScore::"), 1);
    // Even a game of no points leaves a valid file behind.
    EXPECT_EQ(best.record(0), 0);
    EXPECT_EQ(fileText(PATH), "0\n");
}

// make is a plain function pointer, so its lambdas can capture nothing; they reach PATH because it
// is at namespace scope. It runs once the folder exists and before the BestScore is made.
struct DamagedCase {
    const char* name;
    void (*make)();
};

void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

class DamagedBestScoreTest : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedBestScoreTest, StartsFromZeroSaysSoOnceAndIsReplacedByTheNextScore) {
    const DamagedCase& c = GetParam();
    GameDriver driver;
    // Needed for the pipe, since mkfifo does not make missing parent folders.
    fs::create_directories("data/sharktank");
    c.make();
    BestScore best(PATH);
    EXPECT_EQ(best.getValue(), 0);
    EXPECT_EQ(best.getValue(), 0);
    EXPECT_EQ(testfiles::logCount("BestScore::load(): Damaged best score file " + PATH + "; starting from 0."), 1);
    // Together with the exact message counted above, this rules out another message from the
    // class, such as the one for a missing file.
    EXPECT_EQ(logLinesStartingWith("BestScore::"), 1);
    EXPECT_EQ(best.record(40), 0);
    EXPECT_EQ(fileText(PATH), "40\n");
    EXPECT_EQ(BestScore(PATH).getValue(), 40);
}

// CutShort gives its length because a string built from the literal alone would stop at the zero
// byte and leave "12", which is valid text. The names become part of the test names, so they must
// be unique and hold only letters, digits or underscores.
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
    // A file cannot be renamed over a folder, so the save fails. The score still counts in memory,
    // and the temporary file has to be removed on this path as well.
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
    // The second failure returns -1 like the first but adds no message, as the count below shows.
    EXPECT_EQ(best.record(90), -1);
    EXPECT_EQ(best.getValue(), 90);
    EXPECT_EQ(logLinesStartingWith("BestScore::record(): Cannot write " + PATH), 1);
    EXPECT_EQ(fileText("data"), "not a folder\n");
}

// An empty path is what filePath() gives when neither variable names an absolute folder. Loading
// and recording together leave one message, not one each.
TEST(BestScoreTest, WithoutADataFolderTheScoreIsKeptForThisRunOnly) {
    GameDriver driver;
    BestScore best("");
    EXPECT_EQ(best.getValue(), 0);
    EXPECT_EQ(best.record(120), -1);
    EXPECT_EQ(best.getValue(), 120);
    EXPECT_EQ(logLinesStartingWith("BestScore::"), 1);
}

struct MeanwhileCase {
    const char* name;
    const char* atStart;    // null: no file
    const char* meanwhile;  // what another game left there; null: the file was taken away
    int points;
    const char* fileAfter;
    int valueAfter;
};

void PrintTo(const MeanwhileCase& c, std::ostream* out) { *out << c.name; }

class BestScoreMeanwhileTest : public testing::TestWithParam<MeanwhileCase> {};

TEST_P(BestScoreMeanwhileTest, TheFileIsReadAgainJustBeforeItIsReplacedAndTheHigherScoreStays) {
    const MeanwhileCase& c = GetParam();
    GameDriver driver;
    if (c.atStart)
        writeSaved(c.atStart);
    BestScore best(PATH);
    // Makes sure that the value from the start has been read before the file changes, whether that
    // happens at construction or on first use.
    best.getValue();
    // Another game, started and ended while this one was played.
    if (c.meanwhile)
        writeSaved(c.meanwhile);
    else
        fs::remove(PATH);
    // Also 0 when the other game's score is higher and stays, since the file then holds the best
    // score.
    EXPECT_EQ(best.record(c.points), 0);
    EXPECT_EQ(fileText(PATH), c.fileAfter);
    EXPECT_EQ(best.getValue(), c.valueAfter);
    EXPECT_EQ(folderEntries("data/sharktank"), std::vector<std::string>{"best-score"}) << "nothing left beside it";
}

// The file's score at the end is the higher of what is there now and this game's points; the score
// read at the start has no say. DamagedMeanwhile starts from 900, finds garbage that counts as no
// score, and so ends at 300, not 900. BetterThanThisGame finds 5000 against 1000 and keeps 5000,
// in memory as well.
INSTANTIATE_TEST_SUITE_P(
    Games, BestScoreMeanwhileTest,
    testing::Values(MeanwhileCase{"BetterAfterAFirstRun", nullptr, "700\n", 300, "700\n", 700},
                    MeanwhileCase{"BetterThanBoth", "100\n", "600\n", 1000, "1000\n", 1000},
                    MeanwhileCase{"BetterThanThisGame", "100\n", "5000\n", 1000, "5000\n", 5000},
                    MeanwhileCase{"DamagedMeanwhile", "900\n", "garbage\n", 300, "300\n", 300},
                    MeanwhileCase{"TakenAway", "900\n", nullptr, 300, "300\n", 300}),
    [](const testing::TestParamInfo<MeanwhileCase>& info) { return std::string(info.param.name); });

namespace {

// Holds the lock that games take on the best score's folder, as a game saving its score does.
class HeldFolderLock {
public:
    // The folder must exist already. When it cannot be opened, m_fd is negative and take() returns
    // false.
    explicit HeldFolderLock(const std::string& folder)
        : m_fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~HeldFolderLock() { release(); }
    // LOCK_NB makes a lock held elsewhere fail at once instead of hanging the test. A flock
    // belongs to the open file and not to the process, so it also stands in the way of a BestScore
    // in this same process that opens the folder for itself.
    bool take() { return m_fd >= 0 && flock(m_fd, LOCK_EX | LOCK_NB) == 0; }
    void release() {
        if (m_fd >= 0)
            close(m_fd);
        // Makes a second call do nothing, such as the destructor's after an explicit release. The
        // number may have been given to another file by then, and that one would be closed
        // instead.
        m_fd = -1;
    }

private:
    int m_fd;
};

// Runs the game's record of the points in a process of its own, with the file as it was read at
// that game's start; the exit status is record's result (0) or 1.
pid_t recordInAnotherProcess(int points) {
    BestScore best(PATH);
    best.getValue();
    const pid_t child = fork();
    // The child leaves through _exit, so it neither returns into the test nor runs the exit
    // handlers and destructors that belong to the parent.
    if (child == 0)
        _exit(best.record(points) == 0 ? 0 : 1);
    return child;
}

// With WNOHANG, waitpid gives 0 while the child still runs. Once this has returned true the child
// is reaped, and waiting for it again fails.
bool hasExited(pid_t pid, int& status) { return waitpid(pid, &status, WNOHANG) == pid; }

} // namespace

TEST(BestScoreTest, AGameEndingWhileAnotherSavesWaitsForItAndKeepsTheHigherScore) {
    GameDriver driver;
    writeSaved("100\n");
    HeldFolderLock other("data/sharktank");
    ASSERT_TRUE(other.take());
    const pid_t game = recordInAnotherProcess(1000);
    // A failed fork gives -1, and waitpid would take that to mean any child.
    ASSERT_GT(game, 0);

    // While the other game holds the lock, this one neither reads nor writes.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int status = 0;
    EXPECT_FALSE(hasExited(game, status)) << "the game did not wait for the lock";
    EXPECT_EQ(fileText(PATH), "100\n");
    // The other game saves a better score and lets the lock go.
    writeSaved("5000\n");
    other.release();

    ASSERT_EQ(waitpid(game, &status, 0), game);
    // The exit status has a meaning only after a normal exit, so WIFEXITED is asked first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(fileText(PATH), "5000\n") << "the score saved meanwhile went down";
}

TEST(BestScoreTest, ALockNeverLetGoDelaysTheSaveButDoesNotStopIt) {
    GameDriver driver;
    writeSaved("100\n");
    HeldFolderLock other("data/sharktank");
    ASSERT_TRUE(other.take());
    BestScore best(PATH);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(best.record(1000), 0);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(fileText(PATH), "1000\n");
    // The lower bound shows that the save did wait for the lock, the upper one that it gave up
    // waiting in the end.
    EXPECT_GE(waited, std::chrono::milliseconds(1500));
    EXPECT_LT(waited, std::chrono::seconds(10));
    // The message names the folder, which is what gets locked. A lock on the score file would stay
    // with the old file once a new one is renamed in.
    EXPECT_EQ(logLinesStartingWith("BestScore::record(): Cannot lock " + fs::path(PATH).parent_path().string()), 1);
}
