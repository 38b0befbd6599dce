/*
 * Checks how SFML keys turn into engine keys, from two sides. Two hand-built lists, one of keys
 * the engine knows and one of keys it does not, feed a parameterized test that takes each key
 * through the table, the log name and delivery to an object. A separate scan then runs over the
 * library's whole key range and compares its totals with the sizes of those lists, so a key
 * missing from both lists shows up as a wrong count.
 */
#include <morvane/core/Keyboard.h>
#include <morvane/core/LogManager.h>

#include "backend/desktop/KeyTable.h"
#include "backend/desktop/SfmlCompat.h"
#include "input/KeyNames.h"

#include "EventRecorder.h"
#include "SfmlEvents.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <set>
#include <ostream>
#include <string>
#include <vector>

namespace {

using K = sf::Keyboard::Key;

// The library key that many places after the first, as SFML numbers its letters, digits and
// function keys in order.
K after(K first, int places) { return static_cast<K>(static_cast<int>(first) + places); }

// One library key with the engine number and log name it must give; an engineKey of -1 means the
// engine has no key for it.
struct KeyCase {
    std::string name;  // the library key's name
    K libraryKey;
    int engineKey;  // as a number, so the engine's enumeration order is checked too
    std::string logName;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

// The 67 keys the engine has: 20 written out, then 12 function keys, 26 letters and 9 digits from
// the loops.
std::vector<KeyCase> definedKeys() {
    std::vector<KeyCase> keys = {
        {"Space", K::Space, 0, "SPACE"},
        {"Enter", K::Enter, 1, "RETURN"},
        {"Escape", K::Escape, 2, "ESCAPE"},
        {"Tab", K::Tab, 3, "TAB"},
        {"Left", K::Left, 4, "LEFT ARROW"},
        {"Right", K::Right, 5, "RIGHT ARROW"},
        {"Up", K::Up, 6, "UP ARROW"},
        {"Down", K::Down, 7, "DOWN ARROW"},
        {"Pause", K::Pause, 8, "PAUSE"},
        {"Subtract", K::Subtract, 9, "MINUS"},  // the keypad's minus
        {"Equal", K::Equal, 10, "PLUS"},        // the key bearing = and +
        {"Grave", mv::sfml::GRAVE_KEY, 11, "TILDE"},  // the key bearing ` and ~
        {"Period", K::Period, 12, "PERIOD"},
        {"Comma", K::Comma, 13, "COMMA"},
        {"Slash", K::Slash, 14, "SLASH"},
        {"LControl", K::LControl, 15, "LEFT CONTROL"},
        {"RControl", K::RControl, 16, "RIGHT CONTROL"},
        {"LShift", K::LShift, 17, "LEFT SHIFT"},
        {"RShift", K::RShift, 18, "RIGHT SHIFT"},
        {"Num0", K::Num0, 66, "0"},
    };
    // F1 is 19, so F12 is 19 + 11 = 30, right before A at 31.
    for (int i = 0; i < 12; ++i)
        keys.push_back({"F" + std::to_string(i + 1), after(K::F1, i), 19 + i, "F" + std::to_string(i + 1)});
    // A is 31 and Z is 31 + 25 = 56; the engine's digits follow from 57.
    for (int i = 0; i < 26; ++i) {
        const std::string letter(1, static_cast<char>('A' + i));
        keys.push_back({letter, after(K::A, i), 31 + i, letter});
    }
    // Runs from 1 to 9, numbers 57 to 65. Zero is written out above because the engine places it
    // after 9, at 66, while SFML places it before 1.
    for (int i = 0; i < 9; ++i) {
        const std::string digit = std::to_string(i + 1);
        keys.push_back({"Num" + digit, after(K::Num1, i), 57 + i, digit});
    }
    return keys;
}

// The 35 library codes without an engine key: 25 written out and the ten keypad digits. Unknown
// belongs here because the scan below starts at it.
std::vector<KeyCase> undefinedKeys() {
    std::vector<KeyCase> keys = {
        {"Unknown", K::Unknown, -1, "UNDEFINED"},     {"LAlt", K::LAlt, -1, "UNDEFINED"},
        {"LSystem", K::LSystem, -1, "UNDEFINED"},     {"RAlt", K::RAlt, -1, "UNDEFINED"},
        {"RSystem", K::RSystem, -1, "UNDEFINED"},     {"Menu", K::Menu, -1, "UNDEFINED"},
        {"LBracket", K::LBracket, -1, "UNDEFINED"},   {"RBracket", K::RBracket, -1, "UNDEFINED"},
        {"Semicolon", K::Semicolon, -1, "UNDEFINED"}, {"Apostrophe", mv::sfml::APOSTROPHE_KEY, -1, "UNDEFINED"},
        {"Backslash", K::Backslash, -1, "UNDEFINED"}, {"Hyphen", K::Hyphen, -1, "UNDEFINED"},
        {"Backspace", K::Backspace, -1, "UNDEFINED"}, {"PageUp", K::PageUp, -1, "UNDEFINED"},
        {"PageDown", K::PageDown, -1, "UNDEFINED"},   {"End", K::End, -1, "UNDEFINED"},
        {"Home", K::Home, -1, "UNDEFINED"},           {"Insert", K::Insert, -1, "UNDEFINED"},
        {"Delete", K::Delete, -1, "UNDEFINED"},       {"Add", K::Add, -1, "UNDEFINED"},
        {"Multiply", K::Multiply, -1, "UNDEFINED"},   {"Divide", K::Divide, -1, "UNDEFINED"},
        {"F13", K::F13, -1, "UNDEFINED"},             {"F14", K::F14, -1, "UNDEFINED"},
        {"F15", K::F15, -1, "UNDEFINED"},
    };
    // Keypad digits are keys of their own to SFML and do not count as the digits of the top row.
    for (int i = 0; i < 10; ++i)
        keys.push_back({"Numpad" + std::to_string(i), after(K::Numpad0, i), -1, "UNDEFINED"});
    return keys;
}

class KeyTableTest : public testing::TestWithParam<KeyCase> {
protected:
    // Starting the log empties it, so the lines compared at the end belong to this key alone.
    void SetUp() override { ASSERT_EQ(mv::LogManager::getInstance().startUp(), 0); }
};

// Each key goes the whole way: the table, the name in the log, and what an object receives when
// the window reports the key going down and up.
TEST_P(KeyTableTest, TranslatesLogsAndDelivers) {
    const KeyCase& c = GetParam();
    // Compared as plain numbers, so reordering the engine's enumeration fails here even if the
    // table still names the right constants.
    EXPECT_EQ(static_cast<int>(mv::translateKey(c.libraryKey)), c.engineKey);
    EXPECT_EQ(std::string(mv::keyLogName(static_cast<mv::Keyboard::Key>(c.engineKey))), c.logName);

    // Must exist before the events are fed, since it can record only what is delivered during its
    // lifetime.
    EventRecorder recorder;
    sfmlevents::feed(sfmlevents::keyPressed(c.libraryKey));
    sfmlevents::feed(sfmlevents::keyReleased(c.libraryKey));

    ASSERT_EQ(recorder.events.size(), 2u);
    EXPECT_EQ(recorder.events[0].type, mv::KEYBOARD_EVENT_TYPE);
    EXPECT_EQ(recorder.events[0].key, c.engineKey);
    EXPECT_EQ(recorder.events[0].keyAction, mv::KEY_PRESSED);
    EXPECT_EQ(recorder.events[1].type, mv::KEYBOARD_EVENT_TYPE);
    EXPECT_EQ(recorder.events[1].key, c.engineKey);
    EXPECT_EQ(recorder.events[1].keyAction, mv::KEY_RELEASED);
    EXPECT_EQ(testfiles::logLines(), (std::vector<std::string>{"Key Pressed " + c.logName, "Keyboard Released"}));
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique
// within a suite, which is why the lists say "Num1" and "LControl" rather than using log names
// such as "LEFT CONTROL".
std::string keyCaseName(const testing::TestParamInfo<KeyCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(EngineKeys, KeyTableTest, testing::ValuesIn(definedKeys()), keyCaseName);
INSTANTIATE_TEST_SUITE_P(OtherKeys, KeyTableTest, testing::ValuesIn(undefinedKeys()), keyCaseName);

// Every library key is either one of the engine's 67 keys, each reached by exactly one library
// key, or no key at all.
TEST(KeyTableCoverageTest, EveryEngineKeyHasExactlyOneLibraryKey) {
    std::set<int> reached;
    int undefined = 0;
    // Starts at Unknown, which is -1, and stops before KeyCount, which is a count and not a key.
    for (int code = static_cast<int>(K::Unknown); code < static_cast<int>(sf::Keyboard::KeyCount); ++code) {
        const int key = mv::translateKey(static_cast<K>(code));
        if (key == mv::Keyboard::UNDEFINED_KEY) {
            ++undefined;
            continue;
        }
        // insert() reports false when the number is already in the set, that is, when two library
        // keys lead to one engine key.
        EXPECT_TRUE(reached.insert(key).second) << "engine key " << key << " reached twice (library key " << code << ")";
        EXPECT_GE(key, mv::Keyboard::SPACE);
        EXPECT_LE(key, mv::Keyboard::NUM0);
    }
    // 67 different numbers, all between 0 and 66, leave no engine key out.
    EXPECT_EQ(reached.size(), 67u);
    // Ties the scan to the list: a library key that the table does not translate and
    // undefinedKeys() does not name makes the two counts differ.
    EXPECT_EQ(static_cast<std::size_t>(undefined), undefinedKeys().size());
    EXPECT_EQ(definedKeys().size(), 67u);
}

// The lists above hold bare numbers, so this ties some of the engine's named constants to them,
// such as P at 31 + 15 = 46.
TEST(KeyTableCoverageTest, NamedEngineKeysHaveTheirNumbers) {
    EXPECT_EQ(mv::Keyboard::UNDEFINED_KEY, -1);
    EXPECT_EQ(mv::Keyboard::P, 46);
    EXPECT_EQ(mv::Keyboard::Q, 47);
    EXPECT_EQ(mv::Keyboard::F12, 30);
    EXPECT_EQ(mv::Keyboard::NUM1, 57);
    EXPECT_EQ(mv::Keyboard::NUM0, 66);
    EXPECT_STREQ(mv::keyLogName(mv::Keyboard::UNDEFINED_KEY), "UNDEFINED");
}

} // namespace
