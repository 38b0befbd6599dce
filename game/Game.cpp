#include "Game.h"

void loadAssets() {}

void createOpeningScene() {}
