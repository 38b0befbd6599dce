// The page's key, button and wheel events as the engine's.
#include "backend/web/WebInputMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

namespace {

// One keyboard event and what the engine must make of it, shared by the tables in this file.
// Either string may be null, as in the table of broken events, so code that prints a case has to
// check first unless its table holds no nulls.
struct KeyCase {
    const char* key;
    const char* code;
    // UNDEFINED_KEY here means the event must produce no engine key, so a refusal is tested by the
    // same comparison as a translation.
    mv::Keyboard::Key expected;
};

// What a browser reports for each key of a US keyboard that the engine has, as (key, code).
const KeyCase US_KEYBOARD[] = {
    {" ", "Space", mv::Keyboard::SPACE},
    {"Enter", "Enter", mv::Keyboard::RETURN},
    {"Escape", "Escape", mv::Keyboard::ESCAPE},
    {"Tab", "Tab", mv::Keyboard::TAB},
    {"ArrowLeft", "ArrowLeft", mv::Keyboard::LEFTARROW},
    {"ArrowRight", "ArrowRight", mv::Keyboard::RIGHTARROW},
    {"ArrowUp", "ArrowUp", mv::Keyboard::UPARROW},
    {"ArrowDown", "ArrowDown", mv::Keyboard::DOWNARROW},
    {"Pause", "Pause", mv::Keyboard::PAUSE},
    {"-", "NumpadSubtract", mv::Keyboard::MINUS},
    {"=", "Equal", mv::Keyboard::PLUS},
    {"`", "Backquote", mv::Keyboard::TILDE},
    {".", "Period", mv::Keyboard::PERIOD},
    {",", "Comma", mv::Keyboard::COMMA},
    {"/", "Slash", mv::Keyboard::SLASH},
    {"Control", "ControlLeft", mv::Keyboard::LEFTCONTROL},
    {"Control", "ControlRight", mv::Keyboard::RIGHTCONTROL},
    {"Shift", "ShiftLeft", mv::Keyboard::LEFTSHIFT},
    {"Shift", "ShiftRight", mv::Keyboard::RIGHTSHIFT},
    {"F1", "F1", mv::Keyboard::F1},
    {"F7", "F7", mv::Keyboard::F7},
    {"F12", "F12", mv::Keyboard::F12},
    {"a", "KeyA", mv::Keyboard::A},
    {"p", "KeyP", mv::Keyboard::P},
    {"q", "KeyQ", mv::Keyboard::Q},
    {"z", "KeyZ", mv::Keyboard::Z},
    {"1", "Digit1", mv::Keyboard::NUM1},
    {"9", "Digit9", mv::Keyboard::NUM9},
    {"0", "Digit0", mv::Keyboard::NUM0},
};

} // namespace

TEST(WebInputMappingTest, KeysOfAUsKeyboard) {
    for (const KeyCase& c : US_KEYBOARD)
        EXPECT_EQ(mv::translateWebKey(c.key, c.code), c.expected) << c.key << " / " << c.code;
}

// Gathers what the translation returns for generated and tabled events, then walks the enum by
// number from SPACE to NUM0. An engine key added between those two fails here until a loop or a
// row of US_KEYBOARD produces it; one numbered outside them is not looked at.
TEST(WebInputMappingTest, EveryEngineKeyComesFromSomeKey) {
    // A set, because some events are fed in twice: F1 comes from the loop and again from the
    // table, and its count must still be 1.
    std::set<int> produced;
    // For function keys the browser gives the same text as key and as code, so one string serves
    // for both.
    for (int function = 1; function <= 12; ++function) {
        const std::string name = "F" + std::to_string(function);
        produced.insert(mv::translateWebKey(name.c_str(), name.c_str()));
    }
    // The key is the lower-case letter and the code carries the capital: 'c' gives "c" and "KeyC".
    // The sum of characters is an int, which cannot be appended to a string, hence the cast.
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        const std::string key(1, letter);
        const std::string code = std::string("Key") + static_cast<char>(letter - 'a' + 'A');
        produced.insert(mv::translateWebKey(key.c_str(), code.c_str()));
    }
    for (char digit = '0'; digit <= '9'; ++digit) {
        const std::string key(1, digit);
        const std::string code = "Digit" + key;
        produced.insert(mv::translateWebKey(key.c_str(), code.c_str()));
    }
    // The table adds what the loops cannot generate, such as arrows, punctuation, Space and the
    // left and right modifiers.
    for (const KeyCase& c : US_KEYBOARD)
        produced.insert(mv::translateWebKey(c.key, c.code));
    for (int key = mv::Keyboard::SPACE; key <= mv::Keyboard::NUM0; ++key)
        EXPECT_EQ(produced.count(key), 1u) << "no key gives engine key " << key;
}

// A Latin letter in key wins over the position, so ("q", "KeyA") is Q. With any other key the code
// decides: the Cyrillic letter is two UTF-8 bytes, not one Latin letter, and falls back to KeyQ,
// while "!" on Digit1 stays NUM1.
TEST(WebInputMappingTest, LettersFollowTheLayoutEverythingElseThePosition) {
    const KeyCase cases[] = {
        {"A", "KeyA", mv::Keyboard::A},            // with Shift
        {"q", "KeyA", mv::Keyboard::Q},            // AZERTY: the key where QWERTY has A types q
        {"a", "KeyQ", mv::Keyboard::A},
        {"z", "KeyY", mv::Keyboard::Z},            // QWERTZ
        {"\xD0\xB9", "KeyQ", mv::Keyboard::Q},     // a Cyrillic layout types no Latin letter
        {"!", "Digit1", mv::Keyboard::NUM1},       // Shift with 1
        {"&", "Digit1", mv::Keyboard::NUM1},       // AZERTY's unshifted 1
        {"1", "Numpad1", mv::Keyboard::UNDEFINED_KEY},
        {"Enter", "NumpadEnter", mv::Keyboard::RETURN},
        {"-", "Minus", mv::Keyboard::UNDEFINED_KEY}, // only the keypad's minus is MINUS
        {"+", "NumpadAdd", mv::Keyboard::UNDEFINED_KEY},
        {"+", "Equal", mv::Keyboard::PLUS},        // Shift with =
        {"~", "Backquote", mv::Keyboard::TILDE},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(mv::translateWebKey(c.key, c.code), c.expected) << c.key << " / " << c.code;
}

// Codes that only begin like a known one must not match: "KeyAB", "Digit10" and "F13" are one
// character too long or one number too high. A null string counts as absent, and the other one
// still decides if it can.
TEST(WebInputMappingTest, KeysTheEngineLacksAndBrokenEventsAreUndefined) {
    const KeyCase cases[] = {
        {"Backspace", "Backspace", mv::Keyboard::UNDEFINED_KEY},
        {"Alt", "AltLeft", mv::Keyboard::UNDEFINED_KEY},
        {"Meta", "MetaLeft", mv::Keyboard::UNDEFINED_KEY},
        {"[", "BracketLeft", mv::Keyboard::UNDEFINED_KEY},
        {"F13", "F13", mv::Keyboard::UNDEFINED_KEY},
        {"Home", "Home", mv::Keyboard::UNDEFINED_KEY},
        {"Unidentified", "Unidentified", mv::Keyboard::UNDEFINED_KEY},
        {"Escape", "IntlRo", mv::Keyboard::UNDEFINED_KEY}, // a key with a position goes by it
        {"ab", "KeyAB", mv::Keyboard::UNDEFINED_KEY},
        {"", "Digit10", mv::Keyboard::UNDEFINED_KEY},
        {"", "", mv::Keyboard::UNDEFINED_KEY},
        {nullptr, nullptr, mv::Keyboard::UNDEFINED_KEY},
        {nullptr, "KeyB", mv::Keyboard::B},
        {"b", nullptr, mv::Keyboard::B},
    };
    // Streaming a null character pointer is undefined behaviour, and this table holds nulls, so
    // the message substitutes a word for them.
    for (const KeyCase& c : cases)
        EXPECT_EQ(mv::translateWebKey(c.key, c.code), c.expected)
            << (c.key ? c.key : "null") << " / " << (c.code ? c.code : "null");
}

TEST(WebInputMappingTest, AKeyWithoutAPositionGoesByItsName) {
    // On-screen keyboards and some remote desktops report no code.
    EXPECT_EQ(mv::translateWebKey("Escape", ""), mv::Keyboard::ESCAPE);
    // The code "Unidentified" counts as no position, just like an empty or null one. An unknown
    // but real code such as "IntlRo" does not, and there the name is ignored.
    EXPECT_EQ(mv::translateWebKey("ArrowUp", "Unidentified"), mv::Keyboard::UPARROW);
    EXPECT_EQ(mv::translateWebKey(" ", nullptr), mv::Keyboard::SPACE);
    EXPECT_EQ(mv::translateWebKey("p", ""), mv::Keyboard::P);
    // A name that two keys share says nothing.
    EXPECT_EQ(mv::translateWebKey("-", ""), mv::Keyboard::UNDEFINED_KEY);
    // Both ControlLeft and ControlRight report this name, so choosing a side would be a guess.
    EXPECT_EQ(mv::translateWebKey("Control", ""), mv::Keyboard::UNDEFINED_KEY);
}

// The DOM numbers the middle button 1 and the right one 2. In pointer events -1 means that no
// button changed, so it must not turn into a click.
TEST(WebInputMappingTest, MouseButtons) {
    EXPECT_EQ(mv::translateWebButton(0), mv::LEFT);
    EXPECT_EQ(mv::translateWebButton(1), mv::MIDDLE);
    EXPECT_EQ(mv::translateWebButton(2), mv::RIGHT);
    EXPECT_EQ(mv::translateWebButton(3), mv::UNDEFINED_MOUSE_BUTTON); // back
    EXPECT_EQ(mv::translateWebButton(4), mv::UNDEFINED_MOUSE_BUTTON); // forward
    EXPECT_EQ(mv::translateWebButton(-1), mv::UNDEFINED_MOUSE_BUTTON);
}

// The sign is turned round, since the browser's deltaY grows downwards. A notch is 100 in mode 0
// (pixels), 3 in mode 1 (lines) and 1 in mode 2 (pages): -250 pixels give 2.5 and 6 lines give -2.
// A mode outside these gives 0 whatever the delta.
TEST(WebInputMappingTest, WheelNotchesAwayFromThePlayerArePositive) {
    struct Case {
        double deltaY;
        int mode;
        float notches;
    };
    const Case cases[] = {
        {-100, 0, 1},  {100, 0, -1},   {-250, 0, 2.5f}, {-3, 1, 1},  {6, 1, -2},
        {-1, 2, 1},    {0, 0, 0},      {-100, 7, 0},    {-100, -1, 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(mv::translateWebWheel(c.deltaY, c.mode), c.notches) << c.deltaY << " in mode " << c.mode;
    // NaN compares unequal to everything, itself included, so this fails if the NaN passes
    // through.
    EXPECT_EQ(mv::translateWebWheel(std::numeric_limits<double>::quiet_NaN(), 0), 0.0f);
}
