#include "GameDriver.h"
#include "WorldQuery.h"

#include "creatures/Bomb.h"
#include "creatures/Diver.h"
#include "creatures/Fish.h"
#include "creatures/Pearl.h"
#include "creatures/Starfish.h"

#include "TestFiles.h"

#include <morvane/world/EventCollision.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

// The creatures' own side of a contact: which of them leave the tank, and when.

namespace {

// Matching is exact and case-sensitive, and a kind that matches no branch yields a Diver. A new
// creature therefore needs its own branch before rows for it mean anything.
mv::Object* makeCreature(const std::string& kind) {
    if (kind == "little-fish")
        return new Fish(kind);
    if (kind == "bomb")
        return new Bomb;
    if (kind == "Starfish")
        return new Starfish;
    if (kind == "pearl")
        return new Pearl(mv::Vec2(80, 44));
    return new Diver;
}

} // namespace

struct CreatureContactCase {
    const char* creature;
    const char* other;
    bool leaves;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the struct. With it a failing row reads "pearl + bomb" instead of a dump of bytes.
void PrintTo(const CreatureContactCase& c, std::ostream* out) { *out << c.creature << " + " << c.other; }

class CreatureContactTest : public testing::TestWithParam<CreatureContactCase> {};

TEST_P(CreatureContactTest, LeavesOnlyWhenASharkThatCanTakeItTouchesIt) {
    const CreatureContactCase& c = GetParam();
    GameDriver driver;
    // Creature constructors look up their sprites, so the assets must be loaded before the
    // creature is made; a Diver built without them logs an error.
    driver.loadFixtureAssets();
    mv::Object* creature = makeCreature(c.creature);
    auto* other = new mv::Object;
    other->setType(c.other);

    // Both orders happen in play: the creature runs into the other, or the other into it.
    const mv::EventCollision moving(creature, other, creature->getPosition());
    const mv::EventCollision hit(other, creature, creature->getPosition());
    creature->handleEvent(&moving);
    // Queuing only marks the creature, so it can still be handed the second event and be checked
    // again.
    EXPECT_EQ(isQueued(creature), c.leaves);
    creature->handleEvent(&hit);
    EXPECT_EQ(isQueued(creature), c.leaves);
    EXPECT_FALSE(isQueued(other));
    // Expected for one row only: "Diver + large-shark" leaves and is a Diver. "pearl +
    // large-shark" leaves too, but must not write the diver's line.
    EXPECT_EQ(testfiles::logHas("Diver eaten by large shark"), c.leaves && std::string(c.creature) == "Diver");
}

INSTANTIATE_TEST_SUITE_P(
    Table, CreatureContactTest,
    testing::Values(
        CreatureContactCase{"little-fish", "small-shark", true},
        CreatureContactCase{"little-fish", "medium-shark", true},
        CreatureContactCase{"little-fish", "large-shark", true},
        CreatureContactCase{"little-fish", "small-fish", false},
        CreatureContactCase{"little-fish", "bomb", false},
        CreatureContactCase{"little-fish", "Diver", false},
        CreatureContactCase{"bomb", "small-shark", true},
        CreatureContactCase{"bomb", "medium-shark", true},
        CreatureContactCase{"bomb", "large-shark", true},
        CreatureContactCase{"bomb", "medium-fish", false},
        CreatureContactCase{"bomb", "Starfish", false},
        CreatureContactCase{"bomb", "pearl", false},
        CreatureContactCase{"bomb", "Diver", false},
        CreatureContactCase{"Starfish", "small-shark", true},
        CreatureContactCase{"Starfish", "large-shark", true},
        CreatureContactCase{"Starfish", "little-fish", false},
        CreatureContactCase{"Starfish", "bomb", false},
        CreatureContactCase{"Starfish", "pearl", false},
        CreatureContactCase{"Starfish", "Diver", false},
        CreatureContactCase{"pearl", "small-shark", true},
        CreatureContactCase{"pearl", "medium-shark", true},
        CreatureContactCase{"pearl", "large-shark", true},
        CreatureContactCase{"pearl", "small-fish", false},
        CreatureContactCase{"pearl", "bomb", false},
        CreatureContactCase{"pearl", "Starfish", false},
        CreatureContactCase{"pearl", "Diver", false},
        // Only the large shark stops the diver.
        CreatureContactCase{"Diver", "large-shark", true},
        CreatureContactCase{"Diver", "small-shark", false},
        CreatureContactCase{"Diver", "medium-shark", false},
        CreatureContactCase{"Diver", "medium-fish", false},
        CreatureContactCase{"Diver", "bomb", false}),
    [](const testing::TestParamInfo<CreatureContactCase>& info) {
        // Test names may hold only letters, digits and underscores, so "little-fish" and
        // "small-shark" become "little_fish_small_shark". Names must also be unique, so a pair can
        // stand in the table only once.
        std::string name = std::string(info.param.creature) + "_" + info.param.other;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });
