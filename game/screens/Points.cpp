/*
 * Starts the score at zero, its type and caption one string.
 */
#include "screens/Points.h"

#include "Game.h"

#include <morvane/core/Color.h>

Points::Points() {
    setType(POINTS_STRING);
    setLocation(mv::TOP_RIGHT);
    setCaption(POINTS_STRING);
    setColor(mv::WHITE);
    setValue(0);
}
