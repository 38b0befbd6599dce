/*
 * A counter that starts at 1; loseLife() has no floor, so its caller must check the value first.
 */
#include "screens/Life.h"

#include "Game.h"

#include <morvane/core/Color.h>

#include <string>

Life::Life() {
    setType("Life");
    setLocation(mv::TOP_LEFT);
    setCaption("Life");
    setValue(1);
    setColor(mv::RED);
}

int Life::handleEvent(const mv::Event*) { return 0; }

void Life::loseLife() {
    playSound("hit");
    setValue(getValue() - 1);
}
