#ifndef SHARKGAME_GAME_H
#define SHARKGAME_GAME_H

// Loads every sprite, sound and music piece of the game, in the order of its manifest.
void loadAssets();

// Places the opening scene: the background stars and the title screen.
void createOpeningScene();

#endif
