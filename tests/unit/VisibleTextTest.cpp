#include "core/VisibleText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

std::string visible(const std::string& text, std::size_t limit = std::string::npos) {
    std::string out;
    mv::appendVisibleText(out, text.data(), text.size(), limit);
    return out;
}

} // namespace

// Bytes quoted from a file reach the log as visible text: printable text and UTF-8 characters as
// they are, everything that could break a line or drive a terminal as an escape.
TEST(VisibleTextTest, ControlBytesAndNonUtf8BytesAreShownAsEscapes) {
    using namespace std::string_literals;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\x1b[2J\x1b[31mred", "\\x1b[2J\\x1b[31mred"},
        {"bell\a and backspace\b", "bell\\x07 and backspace\\x08"},
        {"two\nlines", "two\\nlines"},
        {"cr\r and tab\t", "cr\\r and tab\\t"},
        {"delete\x7f", "delete\\x7f"},
        {"nul \0 inside"s, "nul \\x00 inside"},
        {"not UTF-8 \xff\xfe\x80", "not UTF-8 \\xff\\xfe\\x80"},
        {"C1 control \xc2\x9b" "31m", "C1 control \\xc2\\x9b31m"},
        {"overlong \xc0\xaf and surrogate \xed\xa0\x80", "overlong \\xc0\\xaf and surrogate \\xed\\xa0\\x80"},
        {"cut short \xe2\x98", "cut short \\xe2\\x98"},
        {"gr\xc3\xbcn \xe2\x98\x83 \xf0\x9f\xa6\x88 \xc2\xa0", "gr\xc3\xbcn \xe2\x98\x83 \xf0\x9f\xa6\x88 \xc2\xa0"},
        {"C:\\sprites\\x1b is text", "C:\\sprites\\x1b is text"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(visible(c.first), c.second) << c.second;
}

// A cut never splits an escape or a character, and reports how much of the text it took.
TEST(VisibleTextTest, TheLimitStopsBeforeTheEscapeOrCharacterThatWouldPassIt) {
    const std::string eAcute = "\xc3\xa9";
    struct Cut {
        std::string text;
        std::size_t limit;
        std::string shown;
        std::size_t taken;
    };
    const std::vector<Cut> cases = {
        {std::string(10, 'x') + "\x1b\x1b", 17, std::string(10, 'x') + "\\x1b", 11},
        {std::string(10, 'x') + "\x1b\x1b", 18, std::string(10, 'x') + "\\x1b\\x1b", 12},
        {"ab" + eAcute, 4, "ab" + eAcute, 4},
        {"ab" + eAcute, 3, "ab", 2},
        {"ab\t", 3, "ab", 2},
        {"abc", 0, "", 0},
    };
    for (const Cut& c : cases) {
        std::string out;
        EXPECT_EQ(mv::appendVisibleText(out, c.text.data(), c.text.size(), c.limit), c.taken) << c.shown;
        EXPECT_EQ(out, c.shown);
    }
}
