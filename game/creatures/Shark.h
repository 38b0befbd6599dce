#ifndef SHARKGAME_SHARK_H
#define SHARKGAME_SHARK_H

#include <morvane/world/Object.h>

#include <string>

namespace mv {
class EventCollision;
class EventMouse;
}

// The player: follows the mouse, decides what every contact means to it, and grows, sets off the
// bombs and calls in the diver as the score rises. Its size is its type string.
class Shark : public mv::Object {
public:
    Shark();
    // A destroyed shark has lost the game.
    ~Shark() override;

    int handleEvent(const mv::Event* event) override;

    // The score thresholds; at most one of them acts per step.
    int step();
    // The shark's side of a contact.
    int hit(const mv::EventCollision* collision);

    bool isDiverSpawned() const { return m_diverSpawned; }
    bool areBombsDropped() const { return m_bombsDropped; }
    float getLastX() const { return m_lastX; }

private:
    int follow(const mv::EventMouse* mouse);
    void grow(const std::string& size);
    // Attaches the sprite of this size and facing; -1 when it is not loaded.
    int showSprite(const std::string& size, bool right);
    int score(int points, const std::string& sound);
    int takePearl(const mv::EventCollision* collision, const std::string& sound);
    int win();
    int takeDamage();

    bool m_diverSpawned;
    bool m_bombsDropped;
    // x before the latest mouse movement, to tell which way the shark turned.
    float m_lastX;
    // Whether the attached sprite is a "-right" one.
    bool m_facingRight;
    // The label being looked up, built in place: the shark turns on every mouse movement, and a
    // fresh string each time would allocate.
    std::string m_label;
};

#endif
