/*
 * Checks the table from curses key codes to the engine's keys, one code per test. Each row goes
 * straight through TerminalKeys::fromCode with no screen opened, so the tests need no terminal.
 * Codes without an engine key must give UNDEFINED_KEY, and those rows matter as much as the mapped
 * ones, since they catch a code that falls into a neighbouring range.
 */
#include "backend/terminal/TerminalKeys.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using mv::Keyboard::Key;

// The name becomes part of the test's name, so it has to be unique and made of letters, digits and
// underscores only.
struct KeyCase {
    std::string name;
    int code;  // what wgetch returns
    Key key;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class TerminalKeysTest : public testing::TestWithParam<KeyCase> {};

TEST_P(TerminalKeysTest, GivesTheEngineKey) { EXPECT_EQ(mv::TerminalKeys::fromCode(GetParam().code), GetParam().key); }

// Several codes share a key: both cases of a letter, '=' and '+', and carriage return, line feed
// and KEY_ENTER. The reverse also needs care: the keypad's minus gives MINUS while a typed '-'
// gives UNDEFINED_KEY, so the two must stay separate codes.
std::vector<KeyCase> keyCases() {
    std::vector<KeyCase> cases = {
        {"p", 'p', mv::Keyboard::P},
        {"P", 'P', mv::Keyboard::P},
        {"q", 'q', mv::Keyboard::Q},
        {"Q", 'Q', mv::Keyboard::Q},
        {"a", 'a', mv::Keyboard::A},
        {"z", 'z', mv::Keyboard::Z},
        {"Z", 'Z', mv::Keyboard::Z},
        {"digit_1", '1', mv::Keyboard::NUM1},
        {"digit_9", '9', mv::Keyboard::NUM9},
        {"digit_0", '0', mv::Keyboard::NUM0},
        {"space", ' ', mv::Keyboard::SPACE},
        {"carriage_return", '\r', mv::Keyboard::RETURN},
        {"line_feed", '\n', mv::Keyboard::RETURN},
        {"keypad_enter", KEY_ENTER, mv::Keyboard::RETURN},
        {"tab", '\t', mv::Keyboard::TAB},
        {"escape", 27, mv::Keyboard::ESCAPE},
        {"left", KEY_LEFT, mv::Keyboard::LEFTARROW},
        {"right", KEY_RIGHT, mv::Keyboard::RIGHTARROW},
        {"up", KEY_UP, mv::Keyboard::UPARROW},
        {"down", KEY_DOWN, mv::Keyboard::DOWNARROW},
        {"F1", KEY_F(1), mv::Keyboard::F1},
        {"F12", KEY_F(12), mv::Keyboard::F12},
        {"keypad_minus", mv::TerminalKeys::KEYPAD_MINUS, mv::Keyboard::MINUS},
        {"equals", '=', mv::Keyboard::PLUS},
        {"plus", '+', mv::Keyboard::PLUS},
        {"grave", '`', mv::Keyboard::TILDE},
        {"tilde", '~', mv::Keyboard::TILDE},
        {"period", '.', mv::Keyboard::PERIOD},
        {"comma", ',', mv::Keyboard::COMMA},
        {"slash", '/', mv::Keyboard::SLASH},
        // Keys the engine has no code for, as on the desktop.
        {"hyphen", '-', mv::Keyboard::UNDEFINED_KEY},
        {"F13", KEY_F(13), mv::Keyboard::UNDEFINED_KEY},
        {"backspace", KEY_BACKSPACE, mv::Keyboard::UNDEFINED_KEY},
        {"delete_byte", 127, mv::Keyboard::UNDEFINED_KEY},
        {"home", KEY_HOME, mv::Keyboard::UNDEFINED_KEY},
        {"page_down", KEY_NPAGE, mv::Keyboard::UNDEFINED_KEY},
        {"semicolon", ';', mv::Keyboard::UNDEFINED_KEY},
        {"mouse_report_introducer", mv::TerminalKeys::MOUSE_REPORT, mv::Keyboard::UNDEFINED_KEY},
    };
    return cases;
}

// ValuesIn copies the rows, so the temporary vector may go away after this statement.
INSTANTIATE_TEST_SUITE_P(Codes, TerminalKeysTest, testing::ValuesIn(keyCases()),
                         [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

} // namespace
