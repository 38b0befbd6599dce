#ifndef SHARKGAME_PLAYHELPERS_H
#define SHARKGAME_PLAYHELPERS_H

class MilestoneNotice;

// The game's keys and its milestone notices work as the world's stagehands, so that the world
// holds just the game's own objects. Puts them to work afresh for a game that begins.
void hirePlayHelpers();

// The notice of the game under way.
const MilestoneNotice& milestoneNotice();

#endif
