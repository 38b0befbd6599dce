/*
 * Exercises the Platform functions for files, folders, locks, paths and environment variables
 * against the real file system and process environment. Files and folders are made under relative
 * names, so they land in the current folder, and the standard library is used beside Platform to
 * prepare or check what it did. Environment changes are visible to the whole process, so each test
 * that makes them first creates an EnvironmentVariable, which restores the old state when the test
 * ends. Cases that differ by system, such as absolute paths and the data folder, are chosen by
 * _WIN32.
 */
#include <morvane/core/Platform.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

namespace fs = std::filesystem;

using mv::Platform;

namespace {

// Turns a failure into "(none)", so that a test can compare success and failure alike with one
// string.
std::string dataFolder() {
    char folder[4096];
    return Platform::userDataFolder(folder, sizeof folder) == 0 ? std::string(folder) : std::string("(none)");
}

// Binary mode keeps the standard library from translating line ends, which would hide or fake a
// difference in what Platform wrote.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Bytes a text-mode file would change or stop at: line ends, a lone CR, Ctrl-Z, NUL.
const std::string AWKWARD_BYTES("a\r\nb\nc\rd\x1a" "e\0f\xff", 13);

// A variable set for one test and put back after it.
class EnvironmentVariable {
public:
    // The text is copied because changing the variable may invalidate what getenv returned. The
    // name is kept as a bare pointer, so it must outlive this object, as a string literal does.
    explicit EnvironmentVariable(const char* name) : m_name(name), m_was(std::getenv(name)) {
        if (m_was)
            m_old = m_was;
    }
    // A variable that was not set is removed again, since one set to an empty value is not the
    // same to getenv.
    ~EnvironmentVariable() {
        if (m_was)
            Platform::setEnvironment(m_name, m_old.c_str(), true);
        else
            Platform::unsetEnvironment(m_name);
    }

private:
    const char* m_name;
    // After construction this serves only as a flag for whether the variable was set; its text is
    // read from m_old.
    const char* m_was;
    std::string m_old;
};

} // namespace

TEST(PlatformTest, FilesAreReadAndWrittenByteForByte) {
    std::string path = "written-XXXXXX";
    // The call writes the chosen name over the X's, so it needs a writable buffer, and path then
    // names the new file.
    const int out = Platform::createUniqueFile(&path[0]);
    ASSERT_GE(out, 0);
    EXPECT_NE(path, "written-XXXXXX");
    // The length is passed explicitly because the bytes hold a NUL at index 10, where a C string
    // would end.
    EXPECT_EQ(Platform::writeFile(out, AWKWARD_BYTES.data(), AWKWARD_BYTES.size()), 0);
    EXPECT_EQ(Platform::syncFile(out), 0);
    EXPECT_EQ(Platform::closeFile(out), 0);
    EXPECT_EQ(fileText(path), AWKWARD_BYTES);

    const int in = Platform::openForReading(path.c_str());
    ASSERT_GE(in, 0);
    std::uint64_t size = 0;
    EXPECT_EQ(Platform::regularFileSize(in, size), 0);
    EXPECT_EQ(size, AWKWARD_BYTES.size());
    char bytes[64] = {};
    // The buffer is larger than the file, so the first read returns all 13 bytes and the next
    // returns 0 for the end of the file.
    EXPECT_EQ(Platform::readFile(in, bytes, sizeof bytes), static_cast<long long>(AWKWARD_BYTES.size()));
    EXPECT_EQ(std::string(bytes, AWKWARD_BYTES.size()), AWKWARD_BYTES);
    EXPECT_EQ(Platform::readFile(in, bytes, sizeof bytes), 0);
    Platform::closeFile(in);
}

TEST(PlatformTest, AReadAtAnOffsetLeavesTheFilesPositionWhereItWas) {
    writeText("numbers", "0123456789");
    const int in = Platform::openForReading("numbers");
    ASSERT_GE(in, 0);
    char two[2] = {};
    ASSERT_EQ(Platform::readFile(in, two, 2), 2);
    char three[3] = {};
    // Offset 6 gives "678", offset 9 has one byte left, and offset 10 is the end. The ordinary
    // read afterwards continues with "23", right behind the "01" read first.
    EXPECT_EQ(Platform::readFileAt(in, three, 3, 6), 3);
    EXPECT_EQ(std::string(three, 3), "678");
    EXPECT_EQ(Platform::readFileAt(in, three, 3, 9), 1);
    EXPECT_EQ(Platform::readFileAt(in, three, 3, 10), 0);
    ASSERT_EQ(Platform::readFile(in, two, 2), 2);
    EXPECT_EQ(std::string(two, 2), "23");
    Platform::closeFile(in);
}

TEST(PlatformTest, OnlyARegularFileHasASize) {
    fs::create_directory("folder");
    writeText("file", "x");
    EXPECT_TRUE(Platform::isRegularFile("file"));
    EXPECT_FALSE(Platform::isRegularFile("folder"));
    EXPECT_FALSE(Platform::isRegularFile("missing"));
    EXPECT_TRUE(Platform::isFolder("folder"));
    EXPECT_FALSE(Platform::isFolder("file"));
    EXPECT_LT(Platform::openForReading("missing"), 0);
    // errno belongs to the last failing call, so it is checked before anything else can change it.
    EXPECT_EQ(errno, ENOENT);
}

TEST(PlatformTest, AReplacementTakesTheOldFilesPlaceInOneStep) {
    writeText("score", "old");
    writeText("score.new", "new");
    ASSERT_EQ(Platform::replaceFile("score.new", "score"), 0);
    EXPECT_EQ(fileText("score"), "new");
    EXPECT_FALSE(fs::exists("score.new"));
    // Onto no file at all, too.
    writeText("first.new", "first");
    ASSERT_EQ(Platform::replaceFile("first.new", "first"), 0);
    EXPECT_EQ(fileText("first"), "first");
    // A replacement that fails must leave the existing target as it was.
    EXPECT_NE(Platform::replaceFile("missing", "first"), 0);
    EXPECT_EQ(fileText("first"), "first");
}

TEST(PlatformTest, AFolderIsLockedByOneHolderAtATime) {
    fs::create_directory("shared");
    const int first = Platform::lockFolder("shared");
    ASSERT_GE(first, 0);
    // A second lock is refused even within the same process, and at once, without waiting.
    // EWOULDBLOCK tells a folder that is held from one that cannot be locked for another reason,
    // as with the missing folder below.
    EXPECT_LT(Platform::lockFolder("shared"), 0);
    EXPECT_EQ(errno, EWOULDBLOCK);
    Platform::unlockFolder(first);
    const int second = Platform::lockFolder("shared");
    EXPECT_GE(second, 0);
    Platform::unlockFolder(second);
    EXPECT_LT(Platform::lockFolder("no-such-folder"), 0);
    EXPECT_NE(errno, EWOULDBLOCK);
}

TEST(PlatformTest, FoldersAreMadeAllTheWayDownAndUniqueOnesAreNew) {
    const std::string deep = (fs::current_path() / "a" / "b" / "c").string();
    ASSERT_EQ(Platform::createFolders(deep.c_str()), 0);
    EXPECT_TRUE(fs::is_directory(deep));
    // Folders that already exist count as success, but a regular file in the way is an error,
    // whether it is a parent or the last part.
    EXPECT_EQ(Platform::createFolders(deep.c_str()), 0);
    writeText("plain", "x");
    EXPECT_NE(Platform::createFolders((fs::current_path() / "plain" / "below").string().c_str()), 0);
    EXPECT_NE(Platform::createFolders((fs::current_path() / "plain").string().c_str()), 0);

    std::string one = "unique-XXXXXX";
    std::string two = one;
    ASSERT_EQ(Platform::createUniqueFolder(&one[0]), 0);
    // Both calls start from the same template, so the names differ only by what the call fills in.
    ASSERT_EQ(Platform::createUniqueFolder(&two[0]), 0);
    EXPECT_NE(one, two);
    EXPECT_TRUE(fs::is_directory(one));
    EXPECT_TRUE(fs::is_directory(two));
}

struct AbsoluteCase {
    const char* path;
    bool absolute;
};

// GoogleTest finds this by argument-dependent lookup and shows the path in its messages instead of
// the struct's raw bytes.
void PrintTo(const AbsoluteCase& c, std::ostream* out) { *out << '"' << c.path << '"'; }

class PlatformAbsolutePathTest : public ::testing::TestWithParam<AbsoluteCase> {};

TEST_P(PlatformAbsolutePathTest, TellsAPathFromTheRootFromOneFromHere) {
    EXPECT_EQ(Platform::isAbsolutePath(GetParam().path), GetParam().absolute);
}

#ifdef _WIN32
// "C:games" names a drive but starts from that drive's current folder, so it is not absolute.
INSTANTIATE_TEST_SUITE_P(Paths, PlatformAbsolutePathTest,
                         ::testing::Values(AbsoluteCase {"C:\\Users", true}, AbsoluteCase {"c:/games", true},
                                           AbsoluteCase {"\\\\server\\share", true}, AbsoluteCase {"C:games", false},
                                           AbsoluteCase {"games\\shark", false}, AbsoluteCase {"", false}));
#else
// Here a drive letter and backslashes are ordinary file name characters, so "C:\\Users" is a
// relative path.
INSTANTIATE_TEST_SUITE_P(Paths, PlatformAbsolutePathTest,
                         ::testing::Values(AbsoluteCase {"/home", true}, AbsoluteCase {"/", true},
                                           AbsoluteCase {"home", false}, AbsoluteCase {"./home", false},
                                           AbsoluteCase {"C:\\Users", false}, AbsoluteCase {"", false}));
#endif

TEST(PlatformTest, TheUsersDataFolderComesFromTheEnvironmentAndOnlyAsAnAbsolutePath) {
    const std::string here = fs::current_path().string();
#ifdef _WIN32
    EnvironmentVariable appData("APPDATA");
    Platform::setEnvironment("APPDATA", here.c_str(), true);
    EXPECT_EQ(dataFolder(), here);
    Platform::setEnvironment("APPDATA", "Roaming", true);
    EXPECT_EQ(dataFolder(), "(none)");
#else
    // Both guards are made before the first change, so that they capture the original values.
    EnvironmentVariable dataHome("XDG_DATA_HOME");
    EnvironmentVariable home("HOME");
    Platform::setEnvironment("XDG_DATA_HOME", "/data", true);
    Platform::setEnvironment("HOME", "/home/player", true);
    EXPECT_EQ(dataFolder(), "/data");
    // A relative XDG_DATA_HOME is passed over in favour of .local/share under HOME; once HOME is
    // relative too, no folder is left to give.
    Platform::setEnvironment("XDG_DATA_HOME", "relative", true);
    EXPECT_EQ(dataFolder(), "/home/player/.local/share");
    Platform::setEnvironment("HOME", "also-relative", true);
    EXPECT_EQ(dataFolder(), "(none)");
#endif
}

TEST(PlatformTest, AVariableThatIsSetIsReplacedOnlyWhenAskedTo) {
    EnvironmentVariable variable("MORVANE_PLATFORM_TEST");
    ASSERT_EQ(Platform::setEnvironment("MORVANE_PLATFORM_TEST", "first", true), 0);
    // Leaving the existing value alone still counts as success, so the return value does not tell
    // whether the variable changed.
    ASSERT_EQ(Platform::setEnvironment("MORVANE_PLATFORM_TEST", "second", false), 0);
    EXPECT_STREQ(std::getenv("MORVANE_PLATFORM_TEST"), "first");
    ASSERT_EQ(Platform::setEnvironment("MORVANE_PLATFORM_TEST", "third", true), 0);
    EXPECT_STREQ(std::getenv("MORVANE_PLATFORM_TEST"), "third");
}

TEST(PlatformTest, TheProgramsFolderHoldsTheRunningProgram) {
    char programFolder[4096];
    ASSERT_EQ(Platform::programFolder(programFolder, sizeof programFolder), 0);
    const std::string folder = programFolder;
    // Two bytes cannot hold the path and its end, and the call must fail rather than return a
    // shortened path.
    char tooSmall[2];
    EXPECT_NE(Platform::programFolder(tooSmall, sizeof tooSmall), 0);
    EXPECT_TRUE(Platform::isAbsolutePath(folder.c_str()));
    bool found = false;
    // stem() drops the extension, so the name also matches where programs end in .exe. Renaming
    // the test program means changing it here.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        found = found || entry.path().stem() == "morvane_unit_tests";
    EXPECT_TRUE(found) << folder;
    EXPECT_GE(Platform::usableCores(), 1);
}
