/*
 * Turns engine events into the player's shark: a mouse movement places it, a step compares the
 * score with thresholds, and a collision is looked up in the contact table for the shark's type
 * string. The row found there names the action, which hit passes on to score, takePearl, win or
 * takeDamage. Score and lives belong to other objects, so step, takePearl and takeDamage search
 * the world's object list for them, while score broadcasts its points as an event. Growing changes
 * the type string, so it also changes which table the next collision uses.
 */
#include "creatures/Shark.h"

#include "Game.h"
#include "creatures/Bomb.h"
#include "creatures/Diver.h"
#include "screens/GameOver.h"
#include "screens/Life.h"
#include "screens/Points.h"

#include <morvane/core/Constants.h>
#include <morvane/core/LogManager.h>
#include <morvane/world/EventCollision.h>
#include <morvane/world/EventMouse.h>
#include <morvane/world/EventView.h>
#include <morvane/world/WorldManager.h>

#include <cstddef>
#include <string>

namespace {

constexpr int BOMB_COUNT = 5;

// Each value needs its own case in Shark::hit; one without a case would make hit return 0 and do
// nothing.
enum ContactAction { SCORE, PEARL, WIN, DAMAGE };

struct Contact {
    const char* otherType;
    ContactAction action;
    int points;
    // Null is allowed only where the action plays nothing: hit turns the sound of a SCORE or PEARL
    // row into a std::string, which must not be built from a null pointer.
    const char* sound;
};

// What touching each thing means to a shark of each size, in the order the rows are tried.
// Anything a size does not list hurts it.
const Contact SMALL_CONTACTS[] = {
    {"little-fish", SCORE, LITTLE_FISH_POINTS, "eat"},
    {"Starfish", SCORE, STARFISH_POINTS, "starfish"},
    {"pearl", PEARL, 0, "yay"},
};

// A medium fish or the diver has no row here, so touching either still ends in takeDamage.
const Contact MEDIUM_CONTACTS[] = {
    {"little-fish", SCORE, LITTLE_FISH_POINTS, "eat"},
    {"small-fish", SCORE, SMALL_FISH_POINTS, "eat"},
    {"Starfish", SCORE, STARFISH_POINTS, "starfish"},
    {"pearl", PEARL, 0, "yay"},
};

const Contact LARGE_CONTACTS[] = {
    {"little-fish", SCORE, LITTLE_FISH_POINTS, "eat"},
    {"small-fish", SCORE, SMALL_FISH_POINTS, "eat"},
    {"medium-fish", SCORE, MEDIUM_FISH_POINTS, "eat"},
    {"Starfish", SCORE, STARFISH_POINTS, "starfish"},
    {"Diver", WIN, 0, nullptr},
    {"pearl", PEARL, 0, "yay"},
};

const Contact DAMAGE_CONTACT = {"", DAMAGE, 0, nullptr};

// The array size is deduced, so a table can gain rows without a count or an end marker. The result
// refers to a constant that lives as long as the program, which lets hit keep its address.
template <std::size_t N>
const Contact& findContact(const Contact (&contacts)[N], const std::string& first, const std::string& second) {
    // Both types are compared because either object may be the one that moved. The shark's own
    // type is in no row, so it falls through harmlessly to the other object's.
    for (const Contact& contact : contacts)
        if (first == contact.otherType || second == contact.otherType)
            return contact;
    return DAMAGE_CONTACT;
}

} // namespace

Shark::Shark() : m_diverSpawned(false), m_bombsDropped(false), m_lastX(0), m_facingRight(true) {
    m_label.reserve(32);
    setType(SMALL_SHARK);
    setCollisionMode(mv::BLOCKING);
    if (showSprite(SMALL_SHARK, true) != 0)
        mv::LogManager::getInstance().logMessage("Shark::Shark(): Error! Unable to find sprite");
    setLayer(4);
    const mv::Rect world = mv::WorldManager::getInstance().getWorldBounds();
    setPosition(mv::Vec2(world.getWidth() * 0.5f, world.getHeight() * 0.5f));
    // The first mouse movement is compared with this. In a world 80 wide it holds 40, so a move to
    // 30 faces left; compared with the initial 0 it would face right.
    m_lastX = getPosition().getX();
}

Shark::~Shark() { new GameOver(OUT_OF_LIVES); }

int Shark::handleEvent(const mv::Event* event) {
    const std::string& type = event->getType();
    if (type == mv::MOUSE_EVENT_TYPE) {
        // A mouse event of another kind, or one that fails the cast, matches none of the tests
        // below and ends at return 0.
        const auto* mouse = dynamic_cast<const mv::EventMouse*>(event);
        if (mouse && mouse->getAction() == mv::MOVED)
            return follow(mouse);
    }
    if (type == mv::COLLISION_EVENT_TYPE)
        return hit(static_cast<const mv::EventCollision*>(event));
    if (type == mv::STEP_EVENT_TYPE)
        return step();
    return 0;
}

int Shark::follow(const mv::EventMouse* mouse) {
    // A jump, not a move: contacts are found when the creatures move into the shark.
    const mv::Vec2 position = mouse->getPosition();
    setPosition(position);
    // This must run before m_lastX is updated, as it needs the old x: going from 40 to 43 shows
    // the right-facing sprite, going from 43 to 41 the left-facing one.
    showSprite(getType(), position.getX() > m_lastX);
    m_lastX = position.getX();
    return 1;
}

// Each threshold that acts returns, so the others wait for later steps. A score that jumps past
// all of them brings the diver on the first step, the bombs on the second and the large size on
// the third, without passing through medium.
int Shark::step() {
    const mv::ObjectArray objects = mv::WorldManager::getInstance().getObjects();
    for (int i = 0; i < objects.getCount(); ++i) {
        const auto* points = dynamic_cast<const Points*>(objects[i]);
        if (!points)
            continue;
        const int value = points->getValue();
        // The score stays past the threshold, so without the flag every later step would add
        // another diver. The bombs below need theirs for the same reason.
        if (value >= DIVER_POINTS && !m_diverSpawned) {
            new Diver;
            m_diverSpawned = true;
            mv::LogManager::getInstance().logMessage("Diver enter");
            return 1;
        }
        if (value >= BOMBING_POINTS && !m_bombsDropped) {
            for (int b = 0; b < BOMB_COUNT; ++b)
                new Bomb;
            m_bombsDropped = true;
            mv::LogManager::getInstance().logMessage("Bombing");
            return 1;
        }
        // Tested before the medium size, because a score that meets both thresholds must give the
        // large shark.
        if (value >= LARGE_SHARK_POINTS) {
            grow(LARGE_SHARK);
            return 1;
        }
        if (value >= MEDIUM_SHARK_POINTS) {
            grow(MEDIUM_SHARK);
            return 1;
        }
    }
    return 0;
}

void Shark::grow(const std::string& size) {
    // step calls this on every step once a size threshold is met; without this return the boost
    // sound would start again each time.
    if (getType() == size)
        return;
    // The new size shows at once, facing the same way, rather than after the next mouse movement.
    setType(size);
    showSprite(size, m_facingRight);
    // With the notice of what is food now, so that growing never goes unnoticed.
    playSound("boost");
}

int Shark::showSprite(const std::string& size, bool right) {
    m_label.assign(size).append(right ? "-right" : "-left");
    if (setSprite(m_label) != 0)
        return -1;
    // Changed only after the sprite was attached, so that after a failed lookup it still describes
    // the sprite on show.
    m_facingRight = right;
    return 0;
}

int Shark::hit(const mv::EventCollision* collision) {
    const std::string& first = collision->getMovingObject()->getType();
    const std::string& second = collision->getHitObject()->getType();
    mv::LogManager::getInstance().logMessage("Collision detected! Object1: %s, Object2: %s", first.c_str(),
                                             second.c_str());
    // Once the end screen shows the result, nothing more changes it.
    if (GameOver::isShowing())
        return 0;

    const Contact* contact = nullptr;
    if (first == SMALL_SHARK || second == SMALL_SHARK)
        contact = &findContact(SMALL_CONTACTS, first, second);
    else if (first == MEDIUM_SHARK || second == MEDIUM_SHARK)
        contact = &findContact(MEDIUM_CONTACTS, first, second);
    else if (first == LARGE_SHARK || second == LARGE_SHARK)
        contact = &findContact(LARGE_CONTACTS, first, second);
    else
        return 0;

    switch (contact->action) {
        case SCORE: return score(contact->points, contact->sound);
        case PEARL: return takePearl(collision, contact->sound);
        case WIN: return win();
        case DAMAGE: return takeDamage();
    }
    return 0;
}

int Shark::score(int points, const std::string& sound) {
    // The shark keeps no total of its own; step reads the score from the Points object.
    const mv::EventView update(POINTS_STRING, points);
    mv::WorldManager::getInstance().broadcastEvent(&update);
    playSound(sound);
    return 1;
}

int Shark::takePearl(const mv::EventCollision* collision, const std::string& sound) {
    playSound(sound);
    mv::WorldManager& world = mv::WorldManager::getInstance();
    mv::Object* moving = collision->getMovingObject();
    // The PEARL row matched because one of the two is a pearl, so if the moving object is not, the
    // hit one must be.
    world.queueDeletion(moving->getType() == "pearl" ? moving : collision->getHitObject());
    const mv::ObjectArray objects = world.getObjects();
    for (int i = 0; i < objects.getCount(); ++i) {
        if (auto* life = dynamic_cast<Life*>(objects[i])) {
            life->setValue(life->getValue() + 1);
            return 1;
        }
    }
    // Without a Life object in the world the pearl is still taken, but no life is added.
    return 1;
}

int Shark::win() {
    // The shark is left in place: deleting it would run its destructor, which makes a second end
    // screen for lost lives.
    new GameOver(DIVER_CAUGHT);
    return 1;
}

int Shark::takeDamage() {
    mv::WorldManager& world = mv::WorldManager::getInstance();
    const mv::ObjectArray objects = world.getObjects();
    for (int i = 0; i < objects.getCount(); ++i) {
        auto* life = dynamic_cast<Life*>(objects[i]);
        if (!life)
            continue;
        // With 2 lives or more a hit costs a life; with 1 left it falls through to the deletion
        // below.
        if (life->getValue() > 1) {
            life->loseLife();
            mv::LogManager::getInstance().logMessage("Life lost");
            return 1;
        }
        // The last life is not taken: the shark goes instead, and its destructor ends the game.
        world.queueDeletion(this);
    }
    return 1;
}
