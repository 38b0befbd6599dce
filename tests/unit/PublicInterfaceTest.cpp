// Every public name of the engine and of the game, used the way a program or a test written
// against them would use it: built, called, compared and overridden, with the types they are
// known by. A change that removes or retypes one of them stops this file compiling.

#include <morvane/Morvane.h>

#include "Game.h"
#include "creatures/Bomb.h"
#include "creatures/Clam.h"
#include "creatures/Diver.h"
#include "creatures/Fish.h"
#include "creatures/Grocer.h"
#include "creatures/Pearl.h"
#include "creatures/Shark.h"
#include "creatures/Star.h"
#include "creatures/Starfish.h"
#include "screens/GameOver.h"
#include "screens/GameStart.h"
#include "screens/Life.h"
#include "screens/Points.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <type_traits>

// Values of these types, for expressions that are only typed, never run.
mv::Object* some();
// Like some(), this is declared without a body, so a call that really runs would fail to link. It
// may appear only inside decltype, as in HAS_TYPE.
const mv::Event* anEvent();

namespace {

// The expression has this type, once references and const are set aside.
#define HAS_TYPE(Type, expression) \
    static_assert(std::is_same<Type, std::decay_t<decltype(expression)>>::value, #expression " is a " #Type)

// The member is declared with exactly this type (a virtual's override keeps it).
#define DECLARED_AS(Type, member) static_assert(std::is_same<Type, decltype(member)>::value, #member)


// A manager of a game's own, as the base class allows.
class Service : public mv::Manager {};

// A game object overriding what a game object overrides.
class Ball : public mv::Object {
public:
    Ball() { setType("ball"); }
    // Counts the step events it receives and answers 1 for them and 0 for the rest. The world test
    // relies on that answer: one step broadcast to a Ball and a plain object is expected to give
    // 1.
    int handleEvent(const mv::Event* event) override {
        if (event->getType() == mv::STEP_EVENT_TYPE)
            ++steps;
        return event->getType() == mv::STEP_EVENT_TYPE ? 1 : 0;
    }
    // The qualified name calls the base version directly; a plain draw() here would call itself
    // without end.
    int draw() override { return mv::Object::draw(); }
    int steps = 0;
};

// A program's working folder with the game's files in it, as the program entry expects.
void linkGameFiles() {
    namespace fs = std::filesystem;
    for (const char* name : {"sprites-simple", "sounds", "mv-font.ttf"}) {
        // The overload taking an error code does not throw, so a link left by an earlier run is
        // simply kept. The code is not looked at, so a link that could not be made shows later,
        // when the asset counts are checked.
        std::error_code error;
        // The link's own name is relative, so it lands in the current working folder, while the
        // target comes from the source tree.
        fs::create_symlink(testfiles::sourcePath(name), name, error);
    }
}

} // namespace

TEST(PublicInterfaceTest, SharedValueTypesAndConstants) {
    mv::Vec2 v(3, 4);
    const mv::Vec2 origin;
    EXPECT_EQ(origin, mv::Vec2(0, 0));
    HAS_TYPE(float, v.getX());
    HAS_TYPE(float, v.getLength());
    // A 3-4-5 triangle: the root of 9 + 16 is exactly 5.
    EXPECT_FLOAT_EQ(v.getLength(), 5);
    // With (6, 8) the sum with (1, 1) is (7, 9) and the half is (3, 4). Both operators must leave
    // v itself unchanged, because normalize() then divides by its length of 10 to reach (0.6,
    // 0.8).
    v.setX(6);
    v.setY(8);
    EXPECT_EQ(v + mv::Vec2(1, 1), mv::Vec2(7, 9));
    EXPECT_EQ(v * 0.5f, mv::Vec2(3, 4));
    v.normalize();
    // 0.6 and 0.8 have no exact float form, so these compare within a tolerance, unlike the whole
    // numbers above.
    EXPECT_NEAR(v.getX(), 0.6, 1e-6);
    EXPECT_NEAR(v.getY(), 0.8, 1e-6);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN is unequal to itself, so a vector holding one must not equal its own copy. A comparison
    // of raw bytes would answer true here.
    EXPECT_FALSE(mv::Vec2(nan, 0) == mv::Vec2(nan, 0));

    mv::Rect box(mv::Vec2(0, 0), 2, 3);
    const mv::Rect empty;
    EXPECT_EQ(empty.getWidth(), 0);
    HAS_TYPE(mv::Vec2, box.getTopLeft());
    HAS_TYPE(float, box.getWidth());
    box.setTopLeft(mv::Vec2(1, 1));
    box.setWidth(4);
    box.setHeight(5);
    EXPECT_EQ(box.getHeight(), 5);
    HAS_TYPE(bool, mv::rectsOverlap(box, empty));
    // A rectangle of no size on the corner of a unit square still counts as overlapping. Edges are
    // therefore inclusive; a strict comparison of edges would turn this false.
    EXPECT_TRUE(mv::rectsOverlap(mv::Rect(mv::Vec2(5, 5), 0, 0), mv::Rect(mv::Vec2(5, 5), 1, 1)));
    HAS_TYPE(mv::Rect, mv::rectAtPosition(some(), v));

    // The name is held by reference, so the table looks at the engine's own string objects. They
    // outlive this local array.
    struct Named {
        const std::string& constant;
        const char* value;
    };
    const Named strings[] = {
        {mv::UNDEFINED_EVENT_TYPE, "UNDEFINED"},   {mv::STEP_EVENT_TYPE, "STEP_EVENT"},
        {mv::KEYBOARD_EVENT_TYPE, "mv::keyboard"}, {mv::MOUSE_EVENT_TYPE, "mv::mouse"},
        {mv::COLLISION_EVENT_TYPE, "mv::collision"}, {mv::OUT_EVENT_TYPE, "mv::out"},
        {mv::VIEW_EVENT_TYPE, "mv::view"},         {mv::LOG_FILE, "morvane.log"},
        {mv::WINDOW_TITLE, "Morvane"},             {mv::FONT_FILE, "mv-font.ttf"},
    };
    for (const Named& n : strings)
        EXPECT_EQ(n.constant, n.value);
    // The constants are std::string objects rather than character pointers, so comparing them
    // compares text and not addresses.
    HAS_TYPE(std::string, mv::STEP_EVENT_TYPE);
    // Being usable in a static_assert also proves that these are compile-time constants, fit for
    // array sizes.
    static_assert(mv::OBJECT_CAPACITY == 2000 && mv::FRAME_PERIOD_MS == 33 && mv::DEFAULT_LAYER == 2, "numbers");
}

TEST(PublicInterfaceTest, ManagersTheLogAndTheFrameLoop) {
    Service service;
    service.setType("Service");
    HAS_TYPE(std::string, service.getType());
    EXPECT_EQ(service.getType(), "Service");
    EXPECT_FALSE(service.isStarted());
    EXPECT_EQ(service.startUp(), 0);
    // A manager that is already up refuses a second start with -1. After shutDown() the same
    // object can be started again and gives 0.
    EXPECT_EQ(service.startUp(), -1);
    service.shutDown();
    EXPECT_EQ(service.startUp(), 0);
    // Comparing the whole member pointer type pins the return type, the parameters and the
    // declaring class together, which a call alone would not do.
    DECLARED_AS(int (mv::Manager::*)(), &mv::Manager::startUp);
    DECLARED_AS(void (mv::Manager::*)(), &mv::Manager::shutDown);
    static_assert(std::has_virtual_destructor<mv::Manager>::value, "managers are destroyed through the base");

    mv::GameManager& game = mv::GameManager::getInstance();
    EXPECT_EQ(game.startUp(), 0);
    EXPECT_EQ(game.getType(), "GameManager");
    mv::LogManager& log = mv::LogManager::getInstance();
    log.setAutoFlush(true);
    // HAS_TYPE never runs its expression, so "written 1" does not reach the log. The call on the
    // next line is the one that writes.
    HAS_TYPE(int, log.logMessage("%s %d", "written", 1));
    EXPECT_GT(log.logMessage("%s %d", "written", 2), 0);
    // Unlike the plain Service above, which answers -1 to a second start, the log answers 0 when
    // it is already open.
    EXPECT_EQ(log.startUp(), 0) << "the open log is kept";
    EXPECT_TRUE(testfiles::logHas("written 2"));

    // Started again, the engine starts every service again, and the log keeps its file.
    EXPECT_EQ(game.startUp(), 0);
    EXPECT_TRUE(game.isStarted());
    // The line written before the restart is still there, so starting again neither truncates nor
    // replaces the file.
    EXPECT_TRUE(testfiles::logHas("written 2"));
    HAS_TYPE(int, game.getFramePeriod());
    EXPECT_EQ(game.getFramePeriod(), 33);
    // This has to follow startUp(), which clears the flag; set any earlier, it would be lost and
    // run() would go on looping.
    game.setQuit(true);
    HAS_TYPE(bool, game.getQuit());
    // With the flag set the loop runs no frame.
    game.run();
    EXPECT_TRUE(testfiles::logHas("GameManager is running"));
    EXPECT_TRUE(testfiles::logHas("Clock started"));
    game.shutDown();
    // Shutting down leaves the quit flag as it was, and only the started state changes.
    EXPECT_TRUE(game.getQuit());
    EXPECT_FALSE(game.isStarted());
    log.shutDown();
    // A second shutDown() in a row must be harmless, and the log must still open again afterwards.
    log.shutDown();
    EXPECT_EQ(log.startUp(), 0);
}

// The engine's restart: every step runs again, and nothing an object holds is freed.
TEST(PublicInterfaceTest, ASecondStartUpRunsEveryStepAgainAndFreesNoSpriteAnObjectHolds) {
    // The full text of the line logged by a display that is asked to start while it is up; the
    // test counts how often it appears.
    const std::string already = "DisplayManager::startUp(): DisplayManager is already start up.";
    mv::GameManager& game = mv::GameManager::getInstance();
    mv::WorldManager& world = mv::WorldManager::getInstance();
    ASSERT_EQ(game.startUp(mv::HEADLESS_BACKEND), 0);
    mv::LogManager::getInstance().logMessage("written before the restart");
    ASSERT_EQ(testfiles::loadFilledSprite("held", 1, 2, 2), 0);
    // No delete follows, here or for the other objects made with new: an object joins the world
    // when it is built, and the world takes care of it from then on.
    auto* holder = new mv::Object;
    ASSERT_EQ(holder->setSprite("held"), 0);
    holder->setPosition(mv::Vec2(10, 10));
    // Twice the default 160 by 48 in both directions and shifted right by 40, so that a restart
    // which failed to reset either rectangle would show in its corner and its size.
    const mv::Rect scrolled(mv::Vec2(40, 0), 320, 96);
    world.setWorldBounds(scrolled);
    world.setViewRect(scrolled);
    // Raised on purpose so that the restart can be seen to clear it.
    game.setQuit(true);
    // Earlier lines may already hold this message, so the check below measures the increase and
    // not the total.
    const int alreadyBefore = testfiles::logCount(already);

    EXPECT_EQ(game.startUp(mv::HEADLESS_BACKEND), 0);
    EXPECT_TRUE(game.isStarted());
    EXPECT_FALSE(game.getQuit());
    // The display's own start and the input's each find it up.
    EXPECT_EQ(testfiles::logCount(already), alreadyBefore + 2);
    EXPECT_EQ(testfiles::logCount("written before the restart"), 1) << "the log keeps its file";
    // Bounds and view must both be back at the origin with the size of the grid, 160 by 48.
    for (const mv::Rect& r : {world.getWorldBounds(), world.getViewRect()}) {
        EXPECT_EQ(r.getTopLeft(), mv::Vec2(0, 0));
        EXPECT_FLOAT_EQ(r.getWidth(), 160);
        EXPECT_FLOAT_EQ(r.getHeight(), 48);
    }
    // The table is empty and fills again; the sprite the object holds is still drawn.
    EXPECT_EQ(mv::ResourceManager::getInstance().getSprite("held"), nullptr);
    ASSERT_EQ(testfiles::loadFilledSprite("fresh", 1, 1, 1), 0);
    EXPECT_NE(mv::ResourceManager::getInstance().getSprite("fresh"), nullptr);
    // The lookup by label now gives null, yet the object's animation still points at the sprite.
    // If the restart had freed it, this check and the frame drawn below would read dead memory.
    ASSERT_NE(holder->getAnimation().getSprite(), nullptr);
    EXPECT_EQ(holder->getAnimation().getSprite()->getLabel(), "held");
    game.runFrame();
    const mv::DisplayManager& display = mv::DisplayManager::getInstance();
    // The sprite is 2 by 2 and centred on its object: from position 10, half the size is taken
    // off, 10 - 1 = 9, so it covers columns 9 and 10 and the same rows.
    for (int column : {9, 10})
        for (int row : {9, 10})
            EXPECT_EQ(display.getPresentedCell(column, row).character, '#') << column << ", " << row;
}

TEST(PublicInterfaceTest, ObjectsEventsAndTheWorld) {
    mv::GameManager::getInstance().startUp();
    mv::WorldManager& world = mv::WorldManager::getInstance();

    auto* ball = new Ball;
    auto* wall = new mv::Object;
    // Ids are handed out in order of construction, so the ball must be built directly before the
    // wall.
    EXPECT_EQ(wall->getId(), ball->getId() + 1);
    HAS_TYPE(int, ball->getId());
    HAS_TYPE(std::string, ball->getType());
    EXPECT_EQ(wall->getType(), "undefined");
    ball->setPosition(mv::Vec2(10, 10));
    HAS_TYPE(mv::Vec2, ball->getPosition());
    ball->setLayer(3);
    HAS_TYPE(int, ball->getLayer());
    ball->setDirection(mv::Vec2(1, 0));
    HAS_TYPE(mv::Vec2, ball->getDirection());
    ball->setSpeed(0.5f);
    HAS_TYPE(float, ball->getSpeed());
    // A velocity is split into a unit direction and a speed: (0, 3) becomes direction (0, 1) and
    // speed 3, replacing the direction (1, 0) and the speed 0.5 set before. Multiplied together
    // they give (0, 3) back.
    ball->setVelocity(mv::Vec2(0, 3));
    EXPECT_EQ(ball->getDirection(), mv::Vec2(0, 1));
    EXPECT_EQ(ball->getVelocity(), mv::Vec2(0, 3));
    ball->setCollisionMode(mv::PASSABLE);
    HAS_TYPE(mv::CollisionMode, ball->getCollisionMode());
    static_assert(mv::BLOCKING == 0 && mv::PASSABLE == 1 && mv::INTANGIBLE == 2, "collision modes");
    const mv::Animation animation = ball->getAnimation();
    ball->setAnimation(animation);
    ball->setBounds(mv::Rect(mv::Vec2(-1, -1), 2, 2));
    HAS_TYPE(mv::Rect, ball->getBounds());
    HAS_TYPE(int, ball->setSprite("no such sprite"));
    // An unknown label is reported as -1. The HAS_TYPE line above only asks for the type and makes
    // no such call.
    EXPECT_EQ(ball->setSprite("no such sprite"), -1);
    DECLARED_AS(int (mv::Object::*)(const mv::Event*), &mv::Object::handleEvent);
    DECLARED_AS(int (mv::Object::*)(), &mv::Object::draw);
    static_assert(std::has_virtual_destructor<mv::Object>::value, "objects are destroyed through the base");

    mv::Event plain;
    // Until setType() is called, an event carries the undefined type rather than an empty string.
    EXPECT_EQ(plain.getType(), mv::UNDEFINED_EVENT_TYPE);
    plain.setType("custom");
    HAS_TYPE(std::string, plain.getType());
    static_assert(std::has_virtual_destructor<mv::Event>::value, "events are destroyed through the base");
    mv::EventStep step(5);
    EXPECT_EQ(step.getStep(), 5);
    // Puts 0 in place of 5. The same event object is broadcast to the world further down.
    step.setStep(0);
    EXPECT_EQ(mv::EventStep().getStep(), 0);
    mv::EventKeyboard keyboard;
    EXPECT_EQ(keyboard.getKey(), mv::Keyboard::UNDEFINED_KEY);
    EXPECT_EQ(keyboard.getAction(), mv::UNDEFINED_KEYBOARD_ACTION);
    keyboard.setKey(mv::Keyboard::P);
    keyboard.setAction(mv::KEY_PRESSED);
    HAS_TYPE(mv::Key, keyboard.getKey());
    HAS_TYPE(mv::KeyboardAction, keyboard.getAction());
    mv::EventMouse mouse;
    EXPECT_EQ(mouse.getAction(), mv::UNDEFINED_MOUSE_ACTION);
    EXPECT_EQ(mouse.getButton(), mv::UNDEFINED_MOUSE_BUTTON);
    mouse.setAction(mv::MOVED);
    mouse.setButton(mv::LEFT);
    mouse.setPosition(mv::Vec2(2, 3));
    HAS_TYPE(mv::MouseAction, mouse.getAction());
    HAS_TYPE(mv::MouseButton, mouse.getButton());
    HAS_TYPE(mv::Vec2, mouse.getPosition());
    const mv::EventCollision collision(ball, wall, mv::Vec2(1, 2));
    HAS_TYPE(mv::Object*, collision.getMovingObject());
    EXPECT_EQ(collision.getHitObject(), wall);
    EXPECT_EQ(collision.getPosition(), mv::Vec2(1, 2));
    EXPECT_EQ(mv::EventOut().getType(), mv::OUT_EVENT_TYPE);
    // With two arguments the event is a change to be added, not a value to be set, as isDelta()
    // confirms. The counter checks in the later tests build on that.
    const mv::EventView view(POINTS_STRING, 10);
    HAS_TYPE(std::string, view.getTag());
    HAS_TYPE(int, view.getValue());
    EXPECT_TRUE(view.isDelta());

    mv::ObjectArray list;
    list.append(ball);
    list.append(wall);
    // Removing the first entry closes the gap, so the wall moves from index 1 to index 0.
    list.remove(ball);
    HAS_TYPE(bool, list.contains(wall));
    HAS_TYPE(int, list.getCount());
    EXPECT_EQ(list[0], wall);
    // The list holds pointers and does not own them: ball and wall stay alive after clear() and
    // are used again below.
    list.clear();
    EXPECT_EQ(list.getCount(), 0);

    HAS_TYPE(mv::ObjectArray, world.getObjects());
    // Unregistering takes the wall out of the world without destroying it, which is why the same
    // pointer can be registered again two lines later.
    world.unregisterObject(wall);
    EXPECT_FALSE(world.getObjects().contains(wall));
    world.registerObject(wall);
    EXPECT_TRUE(world.getObjects().contains(wall));
    HAS_TYPE(int, world.broadcastEvent(&step));
    // The ball answers 1 to a step and the plain wall adds nothing, so the total is 1.
    EXPECT_EQ(world.broadcastEvent(&step), 1);
    HAS_TYPE(int, world.moveTo(ball, mv::Vec2(1, 1)));
    HAS_TYPE(mv::ObjectArray, world.findCollisions(ball, mv::Vec2(0, 0)));
    // Asked about the wall's own position, the search must report the wall, even though the ball
    // was made passable above. The mode of the moving object does not empty the result.
    EXPECT_TRUE(world.findCollisions(ball, wall->getPosition()).contains(wall));
    HAS_TYPE(mv::Rect, world.getWorldBounds());
    world.setWorldBounds(world.getWorldBounds());
    world.setViewRect(world.getViewRect());
    EXPECT_FLOAT_EQ(world.getViewRect().getWidth(), 160);
    // Queueing only marks the wall; updateWorld() is what takes it out. Of the two objects the
    // ball is left, hence the count of 1 below.
    world.queueDeletion(wall);
    world.updateWorld();
    world.drawWorld();
    EXPECT_EQ(world.getObjects().getCount(), 1);
    // Shutting the world down empties it, so ball must not be used past this point.
    world.shutDown();
    EXPECT_EQ(world.getObjects().getCount(), 0);
    EXPECT_EQ(world.startUp(), 0);
}

TEST(PublicInterfaceTest, DisplaySpritesResourcesAndTheHud) {
    mv::GameManager::getInstance().startUp();
    mv::DisplayManager& display = mv::DisplayManager::getInstance();
    HAS_TYPE(int, display.drawChar(mv::Vec2(1, 1), 'x', mv::RED));
    display.presentFrame();
    EXPECT_EQ(display.getColumns(), 160);
    EXPECT_EQ(display.getRows(), 48);
    EXPECT_EQ(display.getWidthPixels(), 1920);
    EXPECT_EQ(display.getHeightPixels(), 1080);
    HAS_TYPE(sf::RenderWindow*, display.getWindow());
    HAS_TYPE(float, mv::cellWidth());
    // 1920 pixels over 160 columns is 12, and 1080 over 48 rows is 22.5. The half shows that the
    // division is done in floating point; whole numbers would give 22.
    EXPECT_FLOAT_EQ(mv::cellWidth(), 12);
    EXPECT_FLOAT_EQ(mv::cellHeight(), 22.5);
    static_assert(mv::WINDOW_WIDTH_PIXELS == 1920 && mv::WINDOW_HEIGHT_PIXELS == 1080 && mv::WINDOW_COLUMNS == 160 &&
                      mv::WINDOW_ROWS == 48,
                  "the grid");
    static_assert(mv::BLACK == 0 && mv::RED == 1 && mv::GREEN == 2 && mv::YELLOW == 3 && mv::BLUE == 4 &&
                      mv::MAGENTA == 5 && mv::CYAN == 6 && mv::WHITE == 7 && mv::CUSTOM == 8,
                  "colours");

    // The text holds one character for each cell, row after row: 3 wide by 1 high needs the three
    // characters "abc".
    const mv::Frame frame(3, 1, "abc");
    EXPECT_EQ(mv::Frame().getWidth(), 0);
    HAS_TYPE(int, frame.getHeight());
    HAS_TYPE(std::string, frame.getText());
    HAS_TYPE(int, frame.draw(mv::Vec2(5, 5), mv::YELLOW));
    mv::Sprite sprite(2);
    sprite.setWidth(3);
    sprite.setHeight(1);
    sprite.setColor(mv::CYAN);
    sprite.setSlowdown(2);
    sprite.setLabel("drawn");
    sprite.pushFrame(frame);
    HAS_TYPE(int, sprite.getFrameCount());
    EXPECT_EQ(sprite.getFrame(0).getText(), "abc");
    EXPECT_EQ(sprite.getWidth() * sprite.getHeight(), 3);
    EXPECT_EQ(sprite.getColor(), mv::CYAN);
    EXPECT_EQ(sprite.getSlowdown(), 2);
    EXPECT_EQ(sprite.getLabel(), "drawn");
    mv::Animation animation;
    // The sprite is passed by address. It is declared before the animation and is therefore
    // destroyed after it, so the pointer does not dangle.
    animation.setSprite(&sprite);
    HAS_TYPE(mv::Sprite*, animation.getSprite());
    animation.setIndex(0);
    HAS_TYPE(int, animation.getIndex());
    animation.setSlowdownCount(0);
    HAS_TYPE(int, animation.getSlowdownCount());
    HAS_TYPE(int, animation.draw(mv::Vec2(5, 5)));

    mv::ResourceManager& resources = mv::ResourceManager::getInstance();
    // A start on top of the engine's own start is expected to succeed with 0, not to be refused
    // with -1 as by the base class.
    EXPECT_EQ(resources.startUp(), 0);
    testfiles::writeFile("ball.txt", testfiles::spriteText(1, 1, 1, 1, "red", {"o"}));
    HAS_TYPE(int, resources.loadSprite("ball.txt", "ball"));
    // The one real load of this file, as the line above is only typed. The word "red" in its text
    // must come out as mv::RED.
    EXPECT_EQ(resources.loadSprite("ball.txt", "ball"), 0);
    HAS_TYPE(mv::Sprite*, resources.getSprite("ball"));
    EXPECT_EQ(resources.getSprite("ball")->getColor(), mv::RED);
    testfiles::writeToneWav("tone.wav");
    // The same file serves as a sound and as music, since each kind is kept in a table of its own.
    EXPECT_EQ(resources.loadSound("tone.wav", "tone"), 0);
    EXPECT_EQ(resources.loadMusic("tone.wav", "tune"), 0);
    mv::Sound* sound = resources.getSound("tone");
    mv::Music* music = resources.getMusic("tune");
    // These are fatal checks because both pointers are dereferenced right below.
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(music, nullptr);
    HAS_TYPE(std::string, sound->getLabel());
    sound->setLabel("tone");
    sound->play(false);
    music->setLabel("tune");
    music->play(true);
    HAS_TYPE(int, sound->loadAudio("tone.wav"));
    HAS_TYPE(int, music->loadAudio("tone.wav"));
    static_assert(mv::SPRITE_CAPACITY == 500 && mv::SOUND_CAPACITY == 50 && mv::MUSIC_CAPACITY == 50, "tables");
    resources.shutDown();

    auto* hud = new mv::ViewObject;
    hud->setCaption(POINTS_STRING);
    HAS_TYPE(std::string, hud->getCaption());
    hud->setValue(42);
    HAS_TYPE(int, hud->getValue());
    hud->setColor(mv::WHITE);
    HAS_TYPE(int, hud->getColor());
    hud->setLocation(mv::TOP_RIGHT);
    HAS_TYPE(mv::ViewLocation, hud->getLocation());
    hud->setPadded(false);
    HAS_TYPE(bool, hud->isPadded());
    const mv::EventView five(POINTS_STRING, 5);
    // The event's tag matches the caption set above, so the counter takes it and answers 1. As a
    // change it is added: 42 + 5 = 47.
    EXPECT_EQ(hud->handleEvent(&five), 1);
    EXPECT_EQ(hud->getValue(), 47);
    EXPECT_EQ(hud->draw(), 0);
    EXPECT_EQ(hud->getType(), "ViewObject");
    // The places count by rows of three from the top left, so a value is row * 3 + column:
    // MIDDLE_RIGHT is 1 * 3 + 2 = 5.
    static_assert(mv::TOP_LEFT == 0 && mv::TOP_CENTER == 1 && mv::TOP_RIGHT == 2 && mv::MIDDLE_LEFT == 3 &&
                      mv::MIDDLE_CENTER == 4 && mv::MIDDLE_RIGHT == 5 && mv::BOTTOM_LEFT == 6 &&
                      mv::BOTTOM_CENTER == 7 && mv::BOTTOM_RIGHT == 8,
                  "screen places");
}

TEST(PublicInterfaceTest, InputAndItsTables) {
    mv::GameManager::getInstance().startUp();
    mv::InputManager& input = mv::InputManager::getInstance();
    HAS_TYPE(int, input.startUp());
    input.pollInput();
    input.shutDown();
    // The type name is still there after shutDown().
    EXPECT_EQ(input.getType(), "InputManager");
    // The first real value of each of these enums is 0 and the undefined one is -1, so a zeroed
    // field means a real action and not an unset one.
    static_assert(mv::KEY_PRESSED == 0 && mv::KEY_RELEASED == 1 && mv::UNDEFINED_KEYBOARD_ACTION == -1, "keys");
    static_assert(mv::CLICKED == 0 && mv::MOVED == 1 && mv::UNDEFINED_MOUSE_ACTION == -1, "mouse actions");
    static_assert(mv::LEFT == 0 && mv::RIGHT == 1 && mv::MIDDLE == 2 && mv::UNDEFINED_MOUSE_BUTTON == -1, "buttons");
    struct KeyValue {
        mv::Key key;
        int value;
    };
    using namespace mv::Keyboard;
    // Runs of keys are pinned by their ends: F1 to F12 is 19 to 30, A to Z is 31 to 56, and NUM1
    // to NUM9 is 57 to 65 with NUM0 last at 66. A key inserted inside a run shifts its end and
    // every later value, and fails here.
    const KeyValue keys[] = {
        {UNDEFINED_KEY, -1}, {SPACE, 0},         {RETURN, 1},       {ESCAPE, 2},        {TAB, 3},
        {LEFTARROW, 4},      {RIGHTARROW, 5},    {UPARROW, 6},      {DOWNARROW, 7},     {PAUSE, 8},
        {MINUS, 9},          {PLUS, 10},         {TILDE, 11},       {PERIOD, 12},       {COMMA, 13},
        {SLASH, 14},         {LEFTCONTROL, 15},  {RIGHTCONTROL, 16}, {LEFTSHIFT, 17},   {RIGHTSHIFT, 18},
        {F1, 19},            {F12, 30},          {A, 31},           {P, 46},            {Q, 47},
        {Z, 56},             {NUM1, 57},         {NUM9, 65},        {NUM0, 66},
    };
    for (const KeyValue& k : keys)
        EXPECT_EQ(static_cast<int>(k.key), k.value);
}

TEST(PublicInterfaceTest, TheGameFromItsSetUpToItsEnd) {
    // The links must exist before loadAssets(), which looks for the game's files from the working
    // folder.
    linkGameFiles();
    mv::GameManager::getInstance().startUp();
    mv::LogManager::getInstance().setAutoFlush(true);
    static_assert(std::is_same<void, decltype(loadAssets())>::value, "loadAssets() gives nothing");
    static_assert(std::is_same<void, decltype(createOpeningScene())>::value, "createOpeningScene() gives nothing");
    loadAssets();
    mv::ResourceManager& resources = mv::ResourceManager::getInstance();
    // Exact totals stand in for checking each load: a load that fails takes no entry, so one
    // missing file lowers a count.
    EXPECT_EQ(resources.getSpriteCount(), 22);
    EXPECT_EQ(resources.getSoundCount(), 6);
    EXPECT_EQ(resources.getMusicCount(), 2);
    createOpeningScene();
    mv::WorldManager& world = mv::WorldManager::getInstance();
    // Sixteen stars and then the title screen, which is therefore at index 16.
    EXPECT_EQ(world.getObjects().getCount(), 17);

    auto* title = dynamic_cast<GameStart*>(world.getObjects()[16]);
    ASSERT_NE(title, nullptr);
    HAS_TYPE(int, title->handleEvent(anEvent()));
    HAS_TYPE(int, title->draw());
    static_assert(std::is_same<void, decltype(title->beginGame())>::value, "beginGame gives nothing");
    // Starting the game creates its objects and gives up the title screen, but the world's list
    // settles only in updateWorld(). After that the title's slot goes to the first game object,
    // and title must not be used again.
    title->beginGame();
    world.updateWorld();
    // The game's objects, in the order the title screen made them, after the stars.
    const char* const made[] = {"Grocer", "Points", "clam", "small-shark", "Life", "Starfish", "Starfish", "Starfish"};
    // Fatal, because the fixed indexes used from here to the end of the test depend on this exact
    // number and order.
    ASSERT_EQ(world.getObjects().getCount(), 16 + 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(world.getObjects()[16 + i]->getType(), made[i]);

    // Indexes follow the list above, offset by the 16 stars: the shark is entry 3, so 16 + 3 = 19.
    auto* shark = dynamic_cast<Shark*>(world.getObjects()[19]);
    ASSERT_NE(shark, nullptr);
    HAS_TYPE(int, shark->step());
    auto* grocer = dynamic_cast<Grocer*>(world.getObjects()[16]);
    ASSERT_NE(grocer, nullptr);
    HAS_TYPE(int, grocer->step());
    auto* clam = dynamic_cast<Clam*>(world.getObjects()[18]);
    ASSERT_NE(clam, nullptr);
    HAS_TYPE(int, clam->step());

    // The score counter is a ViewObject and nothing more.
    auto* points = dynamic_cast<Points*>(world.getObjects()[17]);
    ASSERT_NE(points, nullptr);
    // Points declares no handler of its own, so naming it through Points gives a pointer to a
    // member of mv::ViewObject. An override added to Points would change that type and stop the
    // build.
    DECLARED_AS(int (mv::ViewObject::*)(const mv::Event*), &Points::handleEvent);
    DECLARED_AS(int (mv::ViewObject::*)(), &Points::draw);
    const mv::EventView ten(POINTS_STRING, LITTLE_FISH_POINTS);
    // The counter is reached through its tag, not through a pointer: the broadcast goes to every
    // object, and the score rises from 0 to 10.
    world.broadcastEvent(&ten);
    EXPECT_EQ(points->getValue(), 10);
    auto* life = dynamic_cast<Life*>(world.getObjects()[20]);
    ASSERT_NE(life, nullptr);
    // Starts from two lives so that losing one leaves 1 and not the last-life case.
    life->setValue(2);
    static_assert(std::is_same<void, decltype(life->loseLife())>::value, "loseLife gives nothing");
    life->loseLife();
    EXPECT_EQ(life->getValue(), 1);

    // Contacts, each side in its own class.
    auto* fish = new Fish(FISH_NAMES[0]);
    fish->placeAtEntry();
    const mv::EventCollision eaten(fish, shark, shark->getPosition());
    HAS_TYPE(int, shark->hit(&eaten));
    // Both sides of the contact are told, the shark first and then the fish, yet together they
    // must score the fish once: 10 for a little fish on top of 10 makes 20.
    EXPECT_EQ(shark->hit(&eaten), 1);
    fish->hit(&eaten);
    EXPECT_EQ(points->getValue(), 20);
    // The fish is queued, not yet destroyed. No updateWorld() follows in this test, so this
    // pointer and those below remain usable.
    EXPECT_TRUE(world.isQueuedForDeletion(fish));
    auto* bomb = new Bomb;
    const mv::EventCollision bombed(bomb, shark, shark->getPosition());
    bomb->hit(&bombed);
    auto* starfish = new Starfish;
    const mv::EventCollision collected(starfish, shark, shark->getPosition());
    starfish->hit(&collected);
    HAS_TYPE(int, starfish->draw());
    auto* pearl = new Pearl;
    const mv::EventCollision taken(pearl, shark, shark->getPosition());
    pearl->hit(&taken);
    auto* star = new Star;
    HAS_TYPE(int, star->draw());
    auto* diver = new Diver;
    const mv::EventCollision met(diver, shark, shark->getPosition());
    diver->hit(&met);
    // The casts bring three different classes to one pointer type, which a braced list in a
    // range-for needs.
    for (const mv::Object* each : {static_cast<mv::Object*>(bomb), static_cast<mv::Object*>(starfish),
                                   static_cast<mv::Object*>(pearl)})
        EXPECT_TRUE(world.isQueuedForDeletion(each)) << each->getType();
    EXPECT_FALSE(world.isQueuedForDeletion(diver)) << "only a large shark stops the diver";

    // The ends, told only whether the game was won.
    auto* lost = new GameOver(false);
    auto* won = new GameOver(true);
    EXPECT_EQ(lost->getType(), "GameOver");
    // The flag given to the constructor picks the sprite: false shows "gameover" and true shows
    // "shark-won".
    EXPECT_EQ(lost->getAnimation().getSprite()->getLabel(), "gameover");
    EXPECT_EQ(won->getAnimation().getSprite()->getLabel(), "shark-won");
    HAS_TYPE(int, won->handleEvent(anEvent()));
    HAS_TYPE(int, won->draw());

    // The position matters as well as the text: the contact above picks its fish with
    // FISH_NAMES[0] and counts on the little one, worth 10.
    const std::string kinds[] = {"little-fish", "small-fish", "medium-fish"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(FISH_NAMES[i], kinds[i]);
    EXPECT_EQ(POINTS_STRING, "Points");
    static_assert(MEDIUM_SHARK_POINTS == 300 && LARGE_SHARK_POINTS == 1000 && BOMBING_POINTS == 1200 &&
                      DIVER_POINTS == 3000,
                  "the scores that change the game");
    static_assert(LITTLE_FISH_POINTS == 10 && SMALL_FISH_POINTS == 30 && MEDIUM_FISH_POINTS == 50 &&
                      STARFISH_POINTS == 15 && GAME_OVER_FRAME_STEPS == 15,
                  "what things are worth");
}
