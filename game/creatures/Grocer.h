#ifndef SHARKGAME_GROCER_H
#define SHARKGAME_GROCER_H

#include <morvane/world/Object.h>

// Stocks the tank: an invisible object that puts a new fish into the world every 11 steps.
class Grocer : public mv::Object {
public:
    Grocer();

    int handleEvent(const mv::Event* event) override;
    // 0 when the fish could not be made; the next step tries again.
    int step();
    int draw() override;

    int getSpawnCountdown() const { return m_spawnCountdown; }
    int getSpawnInterval() const { return m_spawnInterval; }

private:
    int m_spawnCountdown;
    int m_spawnInterval;
};

#endif
