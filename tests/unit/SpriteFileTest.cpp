/*
 * Loads text files as sprites through the ResourceManager and checks the return value, the sprite
 * table and the lines logged. Most groups are parameterised: a function lists the cases, and one
 * test body creates the file, loads it and compares. The log manager is started before the loads,
 * since the tests read the log back with logLines. Other groups draw whatever damaged files yield,
 * put things other than regular files under the sprite's name, and probe labels, capacity and
 * restart. The managers are singletons, so tests that expect exact counts depend on starting with
 * an empty table.
 */
#include <morvane/core/LogManager.h>
#include <morvane/core/Color.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/resources/Animation.h>
#include <morvane/resources/ResourceManager.h>
#include <morvane/resources/Sprite.h>
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

using testfiles::logLines;
using testfiles::spriteText;
using testfiles::writeFile;

namespace {

const std::string LOAD = "ResourceManager::loadSprite - ";
const std::string FILE_NAME = "probe-spr.txt";
const std::string LABEL = "probe";
// The line a good load of FILE_NAME under LABEL ends with. It must stay below the constants it is
// built from, because globals in one file are initialised in order of definition.
const std::string LOADED = LOAD + "Successfully loaded sprite: " + FILE_NAME + " with label: " + LABEL;
std::string problem(const std::string& text) { return LOAD + text; }

const std::string NO_COLOR = problem("No color specified. Using default BLACK.");

std::string unrecognized(const std::string& word) { return problem("Unrecognized color: " + word + ". Using default BLACK."); }
// Frames are numbered from 1 in this message, while getFrame counts from 0.
std::string missingFrame(int frame) { return problem("Error: Missing frame data for frame " + std::to_string(frame) + "."); }
std::string invalidCount(int count) { return problem("Error: Invalid frame count " + std::to_string(count) + "."); }

// The reference sprite: two cyan frames of 3 x 2, slowdown 4.
const std::vector<std::string> TWO_FRAMES = {"abc", "def", "ghi", "jkl"};

// One sprite file and the full outcome of loading it. The name becomes part of the test's name, so
// it has to be unique in its list and made of letters, digits and underscores.
struct SpriteFileCase {
    const char* name;
    bool written;  // false: the file does not exist at all
    std::string content;
    std::vector<std::string> log;  // the whole log, in order
    bool loads;
    // Checked only when the sprite loads.
    int frameCount;
    int width;
    int height;
    int slowdown;
    int color;
    // One string for each frame, its lines joined as they stand, neither padded nor cut to the
    // width. With width 3 and height 2, the lines "ab", "cdefg", "", "hij" give "abcdefg" and
    // "hij".
    std::vector<std::string> frames;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const SpriteFileCase& c, std::ostream* out) { *out << c.name; }

// Builds a case whose load returns -1. The numbers stay 0 and the frames empty because the test
// returns before it would compare them.
SpriteFileCase fails(const char* name, std::string content, std::vector<std::string> log) {
    return SpriteFileCase{name, true, std::move(content), std::move(log), false, 0, 0, 0, 0, 0, {}};
}

// Builds a case whose load returns 0. Pass the warnings alone: the success line is appended here,
// as the loader logs it last. The frame count comes from the list of frames, so frames without
// text still need one empty string each.
SpriteFileCase loads(const char* name, std::string content, std::vector<std::string> warnings, int width, int height,
                     int slowdown, int color, std::vector<std::string> frames) {
    warnings.push_back(LOADED);
    // Taken before the return statement moves frames away.
    const int count = static_cast<int>(frames.size());
    return SpriteFileCase{name, true, std::move(content), std::move(warnings), true, count, width, height, slowdown, color,
                          std::move(frames)};
}

// Content is read as frame count, width, height, slowdown and colour, one to a line, then height
// lines for each frame. The first failing cases stop at successive points of that order. A missing
// colour is just a warning, so the load goes on: SlowdownWithoutNewline logs NO_COLOR and then the
// missing frame 1.
std::vector<SpriteFileCase> spriteFileCases() {
    using namespace std::string_literals;
    // SecondFrameLacksLastLine needs 2 * 2 = 4 lines but has 3: the first frame takes two, the
    // second runs out and is the one named. The smallest int is spelled -2147483647 - 1 because
    // 2147483648 does not fit a 32-bit int.
    return {
        fails("EmptyFile", "", {problem("Error: Missing frame count.")}),
        fails("OnlyFrameCount", "2\n", {problem("Error: Missing width.")}),
        fails("StopsBeforeHeight", "2\n3\n", {problem("Error: Missing height.")}),
        fails("StopsBeforeSlowdown", "2\n3\n2\n", {problem("Error: Missing slowdown factor.")}),
        fails("StopsAfterSlowdown", "2\n3\n2\n4\n", {NO_COLOR, missingFrame(1)}),
        fails("SlowdownWithoutNewline", "2\n3\n2\n4", {NO_COLOR, missingFrame(1)}),
        fails("NoFrameLines", spriteText(2, 3, 2, 4, "cyan", {}), {missingFrame(1)}),
        fails("FirstFrameHalfThere", spriteText(2, 3, 2, 4, "cyan", {"abc"}), {missingFrame(1)}),
        fails("SecondFrameLacksLastLine", spriteText(2, 3, 2, 4, "cyan", {"abc", "def", "ghi"}), {missingFrame(2)}),
        fails("SecondFrameLacksLastLineAfterBadColour", spriteText(2, 3, 2, 4, "Cyan", {"abc", "def", "ghi"}),
              {unrecognized("Cyan"), missingFrame(2)}),
        fails("NegativeFrameCount", spriteText(-3, 3, 2, 4, "cyan", TWO_FRAMES), {invalidCount(-3)}),
        fails("LargestIntFrameCount", spriteText(2147483647, 3, 2, 4, "cyan", TWO_FRAMES), {invalidCount(2147483647)}),
        fails("SmallestIntFrameCount", "-2147483648\n3\n2\n4\ncyan\n", {invalidCount(-2147483647 - 1)}),
        SpriteFileCase{"CannotBeOpened", false, "", {LOAD + "Error: Failed to open file: " + FILE_NAME}, false, 0, 0, 0, 0,
                       0, {}},

        loads("Reference", spriteText(2, 3, 2, 4, "cyan", TWO_FRAMES), {}, 3, 2, 4, mv::CYAN, {"abcdef", "ghijkl"}),
        loads("CrlfLineEndings", "2\r\n3\r\n2\r\n4\r\ncyan\r\nabc\r\ndef\r\nghi\r\njkl\r\n", {}, 3, 2, 4, mv::CYAN,
              {"abcdef", "ghijkl"}),
        loads("LastLineWithoutNewline", "1\n3\n2\n1\nred\nabc\ndef", {}, 3, 2, 1, mv::RED, {"abcdef"}),
        loads("CapitalisedColour", spriteText(2, 3, 2, 4, "Cyan", TWO_FRAMES), {unrecognized("Cyan")}, 3, 2, 4, mv::BLACK,
              {"abcdef", "ghijkl"}),
        loads("ColourWithTrailingSpace", spriteText(2, 3, 2, 4, "cyan ", TWO_FRAMES), {unrecognized("cyan ")}, 3, 2, 4,
              mv::BLACK, {"abcdef", "ghijkl"}),
        loads("ColourWithLeadingSpace", spriteText(1, 3, 2, 4, " red", {"abc", "def"}), {unrecognized(" red")}, 3, 2, 4,
              mv::BLACK, {"abcdef"}),
        loads("CorrectlySpelledCustom", spriteText(2, 3, 2, 4, "custom", TWO_FRAMES), {unrecognized("custom")}, 3, 2, 4,
              mv::BLACK, {"abcdef", "ghijkl"}),
        loads("Cutom", spriteText(2, 3, 2, 4, "cutom", TWO_FRAMES), {}, 3, 2, 4, mv::CUSTOM, {"abcdef", "ghijkl"}),
        // Bytes quoted from the file reach the log as visible escapes, never raw; the rest of the
        // line keeps its own words.
        loads("ColourLineWithControlBytes", spriteText(1, 3, 1, 1, "\x1b[31mred\a", {"abc"}),
              {unrecognized("\\x1b[31mred\\x07")}, 3, 1, 1, mv::BLACK, {"abc"}),
        loads("ColourLineWithNulAndNonUtf8Bytes", spriteText(1, 3, 1, 1, "red\0blue\xff"s, {"abc"}),
              {unrecognized("red\\x00blue\\xff")}, 3, 1, 1, mv::BLACK, {"abc"}),
        loads("EmptyColourLine", spriteText(1, 3, 2, 4, "", {"abc", "def"}), {unrecognized("")}, 3, 2, 4, mv::BLACK,
              {"abcdef"}),
        // A colour line ending in a carriage return in an otherwise LF file is still just "red".
        loads("ColourLineCrlf", "1\n3\n1\n1\nred\r\nabc\n", {}, 3, 1, 1, mv::RED, {"abc"}),
        loads("ShortAndLongFrameLines", spriteText(2, 3, 2, 1, "green", {"ab", "cdefg", "", "hij"}), {}, 3, 2, 1,
              mv::GREEN, {"abcdefg", "hij"}),
        loads("FrameLinesKeepTheirSpaces", spriteText(1, 4, 2, 1, "white", {" ab ", "  "}), {}, 4, 2, 1, mv::WHITE,
              {" ab   "}),
        loads("ZeroFrames", spriteText(0, 3, 2, 4, "cyan", {}), {}, 3, 2, 4, mv::CYAN, {}),
        loads("ZeroFramesIgnoresWhatFollows", spriteText(0, 3, 2, 4, "cyan", TWO_FRAMES), {}, 3, 2, 4, mv::CYAN, {}),
        loads("ZeroFramesWithoutColourLine", "0\n3\n2\n4\n", {NO_COLOR}, 3, 2, 4, mv::BLACK, {}),
        loads("ZeroHeightFramesReadNoLines", spriteText(2, 3, 0, 1, "blue", {"these", "are", "ignored"}), {}, 3, 0, 1,
              mv::BLUE, {"", ""}),
        loads("LinesAfterTheLastFrameAreIgnored", spriteText(1, 3, 1, 1, "blue", {"abc", "def", "-1"}), {}, 3, 1, 1,
              mv::BLUE, {"abc"}),
        // Header lines are read as atoi reads them.
        loads("HeaderNumbersAfterBlanks", "  1\n  12\n\t1\n 2\nyellow\nabcdefghijkl\n", {}, 12, 1, 2, mv::YELLOW,
              {"abcdefghijkl"}),
        loads("HeaderNumbersBeforeWords", "1 frame\n12 wide\n1 row\n3 draws\nyellow\nabcdefghijkl\n", {}, 12, 1, 3,
              mv::YELLOW, {"abcdefghijkl"}),
        loads("HeaderSigns", "+1\n-2\n+1\n-7\nmagenta\nxy\n", {}, -2, 1, -7, mv::MAGENTA, {"xy"}),
        loads("HeaderWithoutDigitsIsZero", "1\nx\n1\nslow\nmagenta\nxy\n", {}, 0, 1, 0, mv::MAGENTA, {"xy"}),
        loads("EmptyHeaderLineIsZero", "1\n\n1\n\nmagenta\nxy\n", {}, 0, 1, 0, mv::MAGENTA, {"xy"}),
        loads("SignWithoutDigitsIsZero", "1\n3\n1\n- 4\nmagenta\nxyz\n", {}, 3, 1, 0, mv::MAGENTA, {"xyz"}),
    };
}

// Runs its test once for each entry of spriteFileCases. The expected counts of 0 or 1 sprite
// require an empty table when a case begins; SetUp itself starts just the log manager.
class SpriteFileTest : public testing::TestWithParam<SpriteFileCase> {
protected:
    void SetUp() override { ASSERT_EQ(mv::LogManager::getInstance().startUp(), 0); }
};

TEST_P(SpriteFileTest, LoadsOrRejectsWithTheExactLogLines) {
    const SpriteFileCase& c = GetParam();
    // Skipped for CannotBeOpened, which also relies on no file of that name being left in the
    // working directory.
    if (c.written)
        writeFile(FILE_NAME, c.content);
    mv::ResourceManager& resources = mv::ResourceManager::getInstance();

    EXPECT_EQ(resources.loadSprite(FILE_NAME, LABEL), c.loads ? 0 : -1);
    // Read straight after the load, so that the lookups below cannot add to what is compared.
    EXPECT_EQ(logLines(), c.log);

    mv::Sprite* sprite = resources.getSprite(LABEL);
    if (!c.loads) {
        EXPECT_EQ(sprite, nullptr);
        EXPECT_EQ(resources.getSpriteCount(), 0);
        return;
    }
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(resources.getSpriteCount(), 1);
    EXPECT_EQ(sprite->getLabel(), LABEL);
    EXPECT_EQ(sprite->getFrameCount(), c.frameCount);
    EXPECT_EQ(sprite->getWidth(), c.width);
    EXPECT_EQ(sprite->getHeight(), c.height);
    EXPECT_EQ(sprite->getSlowdown(), c.slowdown);
    EXPECT_EQ(sprite->getColor(), c.color);
    for (int i = 0; i < c.frameCount; ++i) {
        const mv::Frame& frame = sprite->getFrame(i);
        EXPECT_EQ(frame.getText(), c.frames[static_cast<std::size_t>(i)]) << "frame " << i;
        // A frame reports the header's size even when its text does not match it: HeaderSigns
        // expects width -2 with the text "xy".
        EXPECT_EQ(frame.getWidth(), c.width) << "frame " << i;
        EXPECT_EQ(frame.getHeight(), c.height) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, SpriteFileTest, testing::ValuesIn(spriteFileCases()),
                         [](const testing::TestParamInfo<SpriteFileCase>& info) { return std::string(info.param.name); });

// A colour line too long for one log line is shortened, and marked, so that the line still ends
// with the message's own words; one that fits is quoted whole.
TEST(SpriteFileColourTest, LongColourLinesAreShortenedBeforeTheMessageEnds) {
    ASSERT_EQ(mv::LogManager::getInstance().startUp(), 0);
    const std::string before = LOAD + "Unrecognized color: ";
    const std::string after = ". Using default BLACK.";
    // Characters left for the quoted colour beside the message's own words. A quote of exactly
    // this length stays whole; one character more, and it is cut to room - 3 plus three dots,
    // which fills the room again.
    const std::size_t room = mv::LogManager::MAX_MESSAGE_LENGTH - before.size() - after.size();
    struct LongLine {
        std::string colourLine;
        std::string quoted;
    };
    // In the last case each escape byte turns into four characters. After room - 10 letters, one
    // escape and the dots reach room - 3; a second escape would reach room + 1, so it is left out
    // whole rather than split.
    const std::vector<LongLine> cases = {
        {std::string(room, 'q'), std::string(room, 'q')},
        {std::string(room + 1, 'q'), std::string(room - 3, 'q') + "..."},
        {std::string(5000, 'q'), std::string(room - 3, 'q') + "..."},
        {std::string(room - 10, 'q') + std::string(10, '\x1b'), std::string(room - 10, 'q') + "\\x1b..."},
    };
    for (const LongLine& c : cases) {
        writeFile(FILE_NAME, spriteText(1, 1, 1, 1, c.colourLine, {"x"}));
        ASSERT_EQ(mv::ResourceManager::getInstance().loadSprite(FILE_NAME, LABEL), 0);
        const std::vector<std::string> lines = logLines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], before + c.quoted + after);
        EXPECT_LE(lines[0].size(), static_cast<std::size_t>(mv::LogManager::MAX_MESSAGE_LENGTH));
        // Restarts the log between cases, so that the next pass again finds exactly two lines, the
        // warning and the success.
        mv::LogManager::getInstance().shutDown();
        ASSERT_EQ(mv::LogManager::getInstance().startUp(), 0);
    }
}

TEST(SpriteFileColourTest, EveryColourWordGivesItsColour) {
    ASSERT_EQ(mv::LogManager::getInstance().startUp(), 0);
    const std::vector<std::pair<std::string, int>> words = {
        {"black", mv::BLACK}, {"red", mv::RED},   {"green", mv::GREEN}, {"yellow", mv::YELLOW}, {"blue", mv::BLUE},
        {"magenta", mv::MAGENTA}, {"cyan", mv::CYAN}, {"white", mv::WHITE}, {"cutom", mv::CUSTOM},
    };
    mv::ResourceManager& resources = mv::ResourceManager::getInstance();
    for (const auto& word : words) {
        // Each word gets a file and a label of its own. A label already in the table keeps its
        // first sprite, so a shared one would report the first colour throughout.
        const std::string file = word.first + ".txt";
        writeFile(file, spriteText(1, 1, 1, 1, word.first, {"x"}));
        ASSERT_EQ(resources.loadSprite(file, word.first), 0) << word.first;
        ASSERT_NE(resources.getSprite(word.first), nullptr) << word.first;
        EXPECT_EQ(resources.getSprite(word.first)->getColor(), word.second) << word.first;
    }
    // Searching with rfind from position 0 tests for a prefix. This is what catches an
    // unrecognised "black", since the fallback colour is BLACK too and the comparison above would
    // still pass.
    for (const std::string& line : logLines())
        EXPECT_EQ(line.rfind(LOAD + "Successfully loaded sprite: ", 0), 0u) << line;
}

// Files no artist would write. Whatever the loader makes of them, neither loading nor drawing
// the result may crash or read outside the frame text, and every line logged is the loader's
// or the drawing's own.
struct HostileFile {
    const char* name;
    std::string content;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const HostileFile& c, std::ostream* out) { *out << c.name; }

// Makes repeatable pseudo-random bytes, so a failing file can be produced again from its seed.
// Unsigned arithmetic wraps by definition. Bits 16 to 23 are taken because the low bits of such a
// generator repeat quickly. Seed 1 first becomes 1103527590, which yields the byte 0xc6.
std::string junk(unsigned int seed, std::size_t length) {
    std::string bytes;
    for (std::size_t i = 0; i < length; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes.push_back(static_cast<char>((seed >> 16) & 0xff));
    }
    return bytes;
}

// The entries carry no expected result: the test accepts a refusal or a sprite and checks what
// must hold either way.
std::vector<HostileFile> hostileFiles() {
    using namespace std::string_literals;
    // The s suffix keeps NulBytes whole, where a plain literal would end at its first NUL. In
    // HugeWidthAndHeightOverflowingTheirProduct, 2147483647 * 3 = 6442450941 does not fit a 32-bit
    // int.
    return {
        {"BinaryJunk", junk(1, 4096)},
        {"BinaryJunkWithShortLines", "3\n2\n2\n1\nred\n" + junk(7, 64) + "\n" + junk(8, 3) + "\n\n\n\n\n"},
        {"JunkHeader", junk(3, 40) + "\n" + junk(4, 40) + "\n" + junk(5, 40) + "\n" + junk(6, 40) + "\n" + junk(9, 40)},
        {"NulBytes", "1\n2\n2\n1\nred\0blue\n\0\0\n\0x\n"s},
        {"FrameTextShorterThanTheFrame", spriteText(2, 4, 3, 1, "red", {"ab", "", "cd", "e", "", ""})},
        {"HugeWidthShortLines", spriteText(1, 2147483647, 2, 1, "red", {"abc", "de"})},
        {"HugeWidthAndHeightOverflowingTheirProduct", "1\n2147483647\n3\n1\nred\nab\nc\nd\n"},
        {"NegativeWidth", spriteText(1, -5, 2, 1, "red", {"abc", "def"})},
        {"NegativeHeight", spriteText(1, 5, -2, 1, "red", {"abc", "def"})},
        {"HugeHeightFewLines", spriteText(1, 3, 2147483647, 1, "red", {"abc", "def"})},
        {"ManyFramesFewLines", spriteText(10000, 3, 1, 1, "red", {"abc", "def", "ghi"})},
        {"HugeSlowdown", spriteText(2, 1, 1, 2147483647, "red", {"a", "b"})},
        {"LowestSlowdown", spriteText(2, 1, 1, -2147483647 - 1, "red", {"a", "b"})},
        {"OnlyLineEnds", "\r\n\r\n\r\n\r\n\r\n\r\n"},
        {"CarriageReturnsWithoutNewlines", "1\r3\r1\r1\rred\rabc\r"},
        {"OneLongLine", std::string(1 << 20, 'x')},
        {"LongFrameLine", spriteText(1, 3, 1, 1, "red", {std::string(100000, 'q')})},
    };
}

// Collects drawn cells in a vector instead of looking at a screen, so the test can compare them
// character by character with the frame's text.
class HostileSpriteFileTest : public testing::TestWithParam<HostileFile> {
protected:
    void SetUp() override {
        ASSERT_EQ(mv::LogManager::getInstance().startUp(), 0);
        mv::DisplayManager::getInstance().setCellRecorder(&cells);
    }
    // Detaches the recorder before the fixture and its cells are destroyed; the display manager
    // would otherwise be left with a dangling pointer.
    void TearDown() override { mv::DisplayManager::getInstance().setCellRecorder(nullptr); }

    std::vector<mv::DrawnCell> cells;
};

TEST_P(HostileSpriteFileTest, NeitherLoadingNorDrawingGoesWrong) {
    writeFile(FILE_NAME, GetParam().content);
    mv::ResourceManager& resources = mv::ResourceManager::getInstance();
    const int result = resources.loadSprite(FILE_NAME, LABEL);
    mv::Sprite* sprite = resources.getSprite(LABEL);
    // The return value and the table have to agree: 0 exactly when the label finds a sprite.
    EXPECT_EQ(result == 0, sprite != nullptr);

    if (sprite) {
        EXPECT_GE(sprite->getFrameCount(), 0);
        // Limits the time spent on a file that declares a great many frames.
        const int shown = std::min(sprite->getFrameCount(), 50);
        for (int i = 0; i < shown; ++i) {
            const mv::Frame& frame = sprite->getFrame(i);
            const std::string text = frame.getText();
            // Drops the previous frame's cells, so that cell k below lines up with character k of
            // this frame's text.
            cells.clear();
            frame.draw(mv::Vec2(80, 24), sprite->getColor());
            // Widened before multiplying, as 2147483647 * 2 = 4294967294 overflows a 32-bit int. A
            // zero or negative side gives 0, which also keeps two negative sides from making a
            // positive area.
            const long long area = frame.getWidth() > 0 && frame.getHeight() > 0
                                       ? static_cast<long long>(frame.getWidth()) * frame.getHeight()
                                       : 0;
            // The number of cells that must show text. A 4 x 3 frame read from "ab", "", "cd" has
            // area 12 and text "abcd", so cells 0 to 3 are compared with the text and later ones
            // with a space.
            const std::size_t limit = static_cast<std::size_t>(std::min<long long>(area, static_cast<long long>(text.size())));
            // Cells past the end of a short text may be left out or drawn as spaces, nothing else.
            for (std::size_t k = 0; k < cells.size(); ++k) {
                const char expected = k < limit ? text[k] : ' ';
                ASSERT_EQ(cells[k].character, expected) << "frame " << i << ", cell " << k;
            }
            // The number of cells may lie between limit and area, from 4 to 12 in the example
            // above, because padding is optional.
            EXPECT_LE(static_cast<long long>(cells.size()), area) << "frame " << i;
            EXPECT_GE(cells.size(), limit) << "frame " << i;
        }
        // Drawing through Animation brings in the choice of frame. The index may move between
        // draws but has to stay from 0 to the last frame, or at 0 when the sprite has no frames,
        // which is why max is needed.
        mv::Animation animation;
        animation.setSprite(sprite);
        for (int draw = 0; draw < 5; ++draw) {
            EXPECT_EQ(animation.draw(mv::Vec2(3.5f, 7)), 0);
            EXPECT_GE(animation.getIndex(), 0);
            EXPECT_LE(animation.getIndex(), std::max(sprite->getFrameCount() - 1, 0));
        }
    }
    // Every line is the loader's or the drawing's own and shows no raw control byte from the file.
    for (const std::string& line : logLines()) {
        const bool loader = line.rfind(LOAD, 0) == 0;
        EXPECT_TRUE(loader || line.rfind("Frame::draw - ", 0) == 0) << line.substr(0, 120);
        EXPECT_LE(line.size(), static_cast<std::size_t>(mv::LogManager::MAX_MESSAGE_LENGTH));
        // The cast matters where char is signed: bytes from 0x80 up would be negative there and
        // count as below 0x20. Those bytes are not rejected here, just 0x00 to 0x1f and 0x7f.
        const auto control = std::find_if(line.begin(), line.end(), [](char byte) {
            return static_cast<unsigned char>(byte) < 0x20 || byte == '\x7f';
        });
        EXPECT_EQ(control, line.end()) << "raw control byte at " << (control - line.begin());
    }
}

INSTANTIATE_TEST_SUITE_P(Files, HostileSpriteFileTest, testing::ValuesIn(hostileFiles()),
                         [](const testing::TestParamInfo<HostileFile>& info) { return std::string(info.param.name); });

// The frame count line reads like atoi, whose result past the int range is not defined; the
// loader must still refuse the file rather than size a frame array from it.
TEST(SpriteFileFrameCountTest, CountsPastTheIntRangeAreRefused) {
    ASSERT_EQ(mv::LogManager::getInstance().startUp(), 0);
    // The last count is 2^32 + 1. Cut to 32 bits it would become 1, and the rest of the file is a
    // well-formed 3 x 1 frame, so a loader that narrowed it unchecked would succeed.
    for (const std::string count : {"99999999999999999999", "-99999999999999999999", "4294967297"}) {
        // Length and first character keep the names apart: 4294967297 gives count-104.txt.
        const std::string file = "count-" + std::to_string(count.size()) + count.substr(0, 1) + ".txt";
        writeFile(file, count + "\n3\n1\n1\nred\nabc\n");
        EXPECT_EQ(mv::ResourceManager::getInstance().loadSprite(file, "count"), -1) << count;
    }
    EXPECT_EQ(mv::ResourceManager::getInstance().getSprite("count"), nullptr);
    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 3u);
    // Just the prefix is compared, as the number printed for a count outside the int range is not
    // fixed.
    for (const std::string& line : lines)
        EXPECT_EQ(line.rfind(LOAD + "Error: Invalid frame count ", 0), 0u) << line;
}

TEST(SpriteTableTest, LabelsMatchExactlyAndTheFirstLoadWins) {
    ASSERT_EQ(mv::LogManager::getInstance().startUp(), 0);
    mv::ResourceManager& resources = mv::ResourceManager::getInstance();
    writeFile("first.txt", spriteText(1, 1, 1, 1, "red", {"1"}));
    writeFile("second.txt", spriteText(1, 1, 1, 1, "blue", {"2"}));
    ASSERT_EQ(resources.loadSprite("first.txt", "shark"), 0);
    // Loading under a label already taken still returns 0 but leaves the first sprite in place, so
    // the text read for "shark" below is "1".
    ASSERT_EQ(resources.loadSprite("second.txt", "shark"), 0);
    ASSERT_EQ(resources.loadSprite("second.txt", "other"), 0);

    mv::Sprite* shark = resources.getSprite("shark");
    ASSERT_NE(shark, nullptr);
    EXPECT_EQ(shark->getFrame(0).getText(), "1");
    ASSERT_NE(resources.getSprite("other"), nullptr);
    EXPECT_EQ(resources.getSprite("other")->getFrame(0).getText(), "2");
    // Near misses in case, blanks and length: a lookup that trimmed, folded case or matched
    // prefixes would find a sprite here.
    for (const std::string label : {"Shark", "shark ", " shark", "shar", "", "sharks"})
        EXPECT_EQ(resources.getSprite(label), nullptr) << '"' << label << '"';
    // Looking up a missing sprite is silent.
    EXPECT_EQ(logLines().size(), 3u);
}

TEST(SpriteTableTest, FiveHundredAndFirstSpriteIsRefusedWithoutOpeningItsFile) {
    ASSERT_EQ(mv::LogManager::getInstance().startUp(), 0);
    mv::ResourceManager& resources = mv::ResourceManager::getInstance();
    writeFile("dot.txt", spriteText(1, 1, 1, 1, "red", {"."}));
    // One file is enough to fill the table, since different labels take a slot each.
    for (int i = 0; i < mv::SPRITE_CAPACITY; ++i)
        ASSERT_EQ(resources.loadSprite("dot.txt", "dot" + std::to_string(i)), 0) << i;
    ASSERT_EQ(resources.getSpriteCount(), mv::SPRITE_CAPACITY);

    // A missing file shows that the refusal comes first: opening it would log its own error.
    EXPECT_EQ(resources.loadSprite("no-such-file.txt", "late"), -1);
    EXPECT_EQ(resources.loadSprite("dot.txt", "late"), -1);
    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(mv::SPRITE_CAPACITY) + 2);
    EXPECT_EQ(lines[lines.size() - 2], LOAD + "Error: Sprite array is full.");
    EXPECT_EQ(lines.back(), LOAD + "Error: Sprite array is full.");
    EXPECT_EQ(resources.getSprite("late"), nullptr);
    EXPECT_EQ(resources.getSpriteCount(), mv::SPRITE_CAPACITY);
    ASSERT_NE(resources.getSprite("dot0"), nullptr);
    // The last label loaded is SPRITE_CAPACITY - 1, so this fixed name goes with a capacity of 500
    // and has to follow any change to it.
    ASSERT_NE(resources.getSprite("dot499"), nullptr);
    EXPECT_NE(resources.getSprite("dot0"), resources.getSprite("dot499"));
}

TEST(SpriteTableTest, FailedLoadsTakeNoSlot) {
    ASSERT_EQ(mv::LogManager::getInstance().startUp(), 0);
    mv::ResourceManager& resources = mv::ResourceManager::getInstance();
    writeFile("broken.txt", "1\n1\n");
    writeFile("dot.txt", spriteText(1, 1, 1, 1, "red", {"."}));
    // Five more failures than there are slots. If a failed load kept its slot, the table would be
    // full and the good load afterwards would be refused.
    for (int i = 0; i < mv::SPRITE_CAPACITY + 5; ++i)
        ASSERT_EQ(resources.loadSprite("broken.txt", "broken"), -1);
    EXPECT_EQ(resources.getSpriteCount(), 0);
    EXPECT_EQ(resources.loadSprite("dot.txt", "dot"), 0);
    EXPECT_NE(resources.getSprite("dot"), nullptr);
}

TEST(SpriteTableTest, StartUpEmptiesTheTable) {
    ASSERT_EQ(mv::LogManager::getInstance().startUp(), 0);
    mv::ResourceManager& resources = mv::ResourceManager::getInstance();
    ASSERT_EQ(testfiles::loadFilledSprite("before", 2, 3, 2), 0);
    mv::Sprite* before = resources.getSprite("before");
    ASSERT_NE(before, nullptr);

    // The test still holds a pointer to a sprite from the table. Emptying the table must therefore
    // not free that sprite, whose text is read again below.
    EXPECT_EQ(resources.startUp(), 0);
    EXPECT_EQ(resources.getSprite("before"), nullptr);
    EXPECT_EQ(resources.getSpriteCount(), 0);
    // An object may still show the old picture; it must stay readable.
    EXPECT_EQ(before->getFrame(1).getText(), "######");
    ASSERT_EQ(testfiles::loadFilledSprite("after", 1, 1, 1), 0);
    EXPECT_EQ(resources.getSpriteCount(), 1);
}

// What may sit under a sprite's name in a data folder besides a sprite file. Each must answer
// at once: a FIFO blocks an open or a read until a writer comes, /dev/zero never ends, a
// directory reads as nothing forever.
struct SpecialFile {
    const char* name;
    // Creates the entry when the test runs, not when the list is built, so it appears in the
    // working directory the load will use.
    std::function<void()> make;
    bool loads;
};

void PrintTo(const SpecialFile& c, std::ostream* out) { *out << c.name; }

std::vector<SpecialFile> specialFiles() {
    namespace fs = std::filesystem;
    // The last entry captures this by copy, because its function runs after this local is gone.
    const std::string reference = spriteText(1, 3, 1, 1, "red", {"abc"});
    // Links are judged by their target: one to a regular sprite file loads, while those to a FIFO,
    // a device or a missing name are refused.
    return {
        {"Fifo", [] { ASSERT_EQ(mkfifo(FILE_NAME.c_str(), 0600), 0); }, false},
        {"LinkToAFifo",
         [] {
             ASSERT_EQ(mkfifo("real-fifo", 0600), 0);
             fs::create_symlink("real-fifo", FILE_NAME);
         },
         false},
        {"Directory", [] { ASSERT_EQ(mkdir(FILE_NAME.c_str(), 0700), 0); }, false},
        {"LinkToDevZero", [] { fs::create_symlink("/dev/zero", FILE_NAME); }, false},
        {"LinkToDevNull", [] { fs::create_symlink("/dev/null", FILE_NAME); }, false},
        {"DanglingLink", [] { fs::create_symlink("nowhere-spr.txt", FILE_NAME); }, false},
        {"LinkToASpriteFile",
         [reference] {
             writeFile("real-spr.txt", reference);
             fs::create_symlink("real-spr.txt", FILE_NAME);
         },
         true},
    };
}

class SpecialSpriteFileTest : public testing::TestWithParam<SpecialFile> {
protected:
    void SetUp() override {
        ASSERT_EQ(mv::LogManager::getInstance().startUp(), 0);
        // A load that blocks or reads without end fails the test instead of holding it up.
        signal(SIGALRM, SIG_DFL);
        // The limit is twenty seconds for one case. With the default action restored, SIGALRM ends
        // the whole process, which also gets out of a blocked open.
        alarm(20);
    }
    // Cancels the pending alarm, which belongs to the process and could otherwise go off during a
    // later test.
    void TearDown() override { alarm(0); }
};

TEST_P(SpecialSpriteFileTest, OnlyARegularFileIsReadAndNothingWaits) {
    const SpecialFile& file = GetParam();
    file.make();
    mv::ResourceManager& resources = mv::ResourceManager::getInstance();
    EXPECT_EQ(resources.loadSprite(FILE_NAME, LABEL), file.loads ? 0 : -1);
    EXPECT_EQ(resources.getSprite(LABEL) != nullptr, file.loads);
    // A target that is not a regular file is reported in the same words as a missing one, so the
    // log does not tell them apart.
    const std::string expected = file.loads ? LOADED : LOAD + "Error: Failed to open file: " + FILE_NAME;
    EXPECT_EQ(logLines(), std::vector<std::string>{expected});
}

INSTANTIATE_TEST_SUITE_P(Files, SpecialSpriteFileTest, testing::ValuesIn(specialFiles()),
                         [](const testing::TestParamInfo<SpecialFile>& info) { return std::string(info.param.name); });

} // namespace
