/*
 * Checks the event records by themselves, without a running game: the type string each kind
 * carries, the values a new record holds, and what the getters give back after construction. The
 * type string is what a handler compares, so its exact spelling is part of the contract. The last
 * test covers eventAs, which turns a base pointer into a specific kind or into null, for the
 * engine's kinds and for one a game defines itself.
 */
#include <morvane/core/Constants.h>
#include <morvane/world/Event.h>
#include <morvane/world/EventCollision.h>
#include <morvane/world/EventKeyboard.h>
#include <morvane/world/EventMouse.h>
#include <morvane/world/EventOut.h>
#include <morvane/world/EventStep.h>
#include <morvane/world/EventView.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

TEST(EventTest, EachKindCarriesItsOwnTypeString) {
    struct Case {
        std::unique_ptr<mv::Event> event;
        std::string type;
    };
    // The cases hold base pointers, so getType must give the specific kind's string when called
    // through mv::Event.
    Case cases[] = {
        {std::make_unique<mv::Event>(), "UNDEFINED"},
        {std::make_unique<mv::EventStep>(), "STEP_EVENT"},
        {std::make_unique<mv::EventKeyboard>(), "mv::keyboard"},
        {std::make_unique<mv::EventMouse>(), "mv::mouse"},
        {std::make_unique<mv::EventCollision>(), "mv::collision"},
        {std::make_unique<mv::EventOut>(), "mv::out"},
        {std::make_unique<mv::EventView>("Points", 10), "mv::view"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.event->getType(), c.type);
    // Neither another letter case nor a namespace prefix matches the step type, although other
    // kinds do carry the mv:: prefix.
    EXPECT_NE(mv::STEP_EVENT_TYPE, "step_event");
    EXPECT_NE(mv::STEP_EVENT_TYPE, "mv::STEP_EVENT");
}

TEST(EventTest, NewRecordsHoldUndefinedValues) {
    const mv::EventKeyboard key;
    EXPECT_EQ(key.getKey(), mv::Keyboard::UNDEFINED_KEY);
    EXPECT_EQ(key.getAction(), mv::UNDEFINED_KEYBOARD_ACTION);
    const mv::EventMouse mouse;
    EXPECT_EQ(mouse.getAction(), mv::UNDEFINED_MOUSE_ACTION);
    EXPECT_EQ(mouse.getButton(), mv::UNDEFINED_MOUSE_BUTTON);
    EXPECT_EQ(mouse.getPosition(), mv::Vec2(0, 0));
    EXPECT_EQ(mv::EventStep().getStep(), 0);
    EXPECT_EQ(mv::EventStep(12).getStep(), 12);
    // Key values are pinned as numbers, so a key inserted ahead of these would show up here as a
    // shift.
    EXPECT_EQ(mv::Keyboard::UNDEFINED_KEY, -1);
    EXPECT_EQ(mv::Keyboard::P, 46);
    EXPECT_EQ(mv::Keyboard::Q, 47);
    EXPECT_EQ(mv::Keyboard::NUM0, 66);
}

TEST(EventTest, CollisionAndViewEventsKeepWhatTheyAreGiven) {
    int a = 0;
    int b = 0;
    // The addresses of two ints stand for objects. They are compared and never dereferenced, so no
    // world is needed.
    auto* moving = reinterpret_cast<mv::Object*>(&a);
    auto* hit = reinterpret_cast<mv::Object*>(&b);
    const mv::EventCollision collision(moving, hit, mv::Vec2(1.5f, 2));
    EXPECT_EQ(collision.getMovingObject(), moving);
    EXPECT_EQ(collision.getHitObject(), hit);
    EXPECT_EQ(collision.getPosition(), mv::Vec2(1.5f, 2));

    mv::EventView view("Points", 10);
    EXPECT_EQ(view.getTag(), "Points");
    EXPECT_EQ(view.getValue(), 10);
    // The two-argument constructor leaves the event a delta, a change to the value and not a
    // replacement; setDelta switches that off.
    EXPECT_TRUE(view.isDelta());
    view.setDelta(false);
    EXPECT_FALSE(view.isDelta());
}

// The checked cast a handler uses in place of comparing the type string and casting: the event
// as its own kind, and null for any other kind, for a plain Event and for no event at all.
TEST(EventTest, EventAsGivesTheEventOfItsOwnKindOnly) {
    const mv::EventMouse mouse;
    const mv::EventStep step(7);
    const mv::Event plain;
    const mv::Event* events[] = {&mouse, &step, &plain};
    EXPECT_EQ(mv::eventAs<mv::EventMouse>(events[0]), &mouse);
    EXPECT_EQ(mv::eventAs<mv::EventStep>(events[0]), nullptr);
    ASSERT_NE(mv::eventAs<mv::EventStep>(events[1]), nullptr);
    EXPECT_EQ(mv::eventAs<mv::EventStep>(events[1])->getStep(), 7);
    EXPECT_EQ(mv::eventAs<mv::EventKeyboard>(events[2]), nullptr);
    EXPECT_EQ(mv::eventAs<mv::EventMouse>(nullptr), nullptr);

    // A game's own kind of event, told apart the same way.
    struct Explosion : mv::Event {
        // A game's kind sets its own type string in its constructor; without this the getType
        // check below would fail.
        Explosion() { setType("explosion"); }
    };
    const Explosion boom;
    EXPECT_EQ(mv::eventAs<Explosion>(static_cast<const mv::Event*>(&boom)), &boom);
    EXPECT_EQ(mv::eventAs<Explosion>(events[0]), nullptr);
    EXPECT_EQ(boom.getType(), "explosion");
}
