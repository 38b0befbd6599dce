#ifndef SHARKGAME_CLAM_H
#define SHARKGAME_CLAM_H

#include <morvane/world/Object.h>

// Lies on the floor of the tank and opens every 900 steps; each opening yields one pearl.
class Clam : public mv::Object {
public:
    Clam();

    int handleEvent(const mv::Event* event) override;
    int step();

    bool isOpen() const { return m_isOpen; }
    int getAge() const { return m_age; }
    bool isPearlMade() const { return m_pearlMade; }

private:
    int currentFrame() const;
    int lastFrame() const;

    bool m_isOpen;
    int m_age;
    bool m_pearlMade;
};

#endif
