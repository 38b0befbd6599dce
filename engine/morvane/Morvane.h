#ifndef MORVANE_H
#define MORVANE_H

// Everything a game needs from the engine, in one include. The modules are listed in the order
// they build on one another: each uses only those above it.

#include <morvane/Version.h>

// Values, constants and the log
#include <morvane/core/Color.h>
#include <morvane/core/Constants.h>
#include <morvane/core/Keyboard.h>
#include <morvane/core/LogManager.h>
#include <morvane/core/Manager.h>
#include <morvane/core/Mouse.h>
#include <morvane/core/Platform.h>
#include <morvane/core/Random.h>
#include <morvane/core/Rect.h>
#include <morvane/core/Vec2.h>

// Cells drawn to a back end: a window, a terminal, a page, or none
#include <morvane/display/DisplayManager.h>
#include <morvane/display/DrawnCell.h>

// Sounds and music
#include <morvane/audio/Music.h>
#include <morvane/audio/Sound.h>

// Sprites, their animation and the resource tables
#include <morvane/resources/Animation.h>
#include <morvane/resources/Frame.h>
#include <morvane/resources/ResourceManager.h>
#include <morvane/resources/Sprite.h>

// Objects, events, the world and HUD objects
#include <morvane/world/CellBarrier.h>
#include <morvane/world/Event.h>
#include <morvane/world/EventCollision.h>
#include <morvane/world/EventKeyboard.h>
#include <morvane/world/EventMouse.h>
#include <morvane/world/EventOut.h>
#include <morvane/world/EventStep.h>
#include <morvane/world/EventView.h>
#include <morvane/world/Object.h>
#include <morvane/world/ObjectArray.h>
#include <morvane/world/Stagehand.h>
#include <morvane/world/ViewObject.h>
#include <morvane/world/WorldManager.h>

// Maps of cells: field of view and paths
#include <morvane/map/CellMap.h>
#include <morvane/map/CellPath.h>
#include <morvane/map/CellStepCost.h>
#include <morvane/map/DijkstraMap.h>

// Keyboard and mouse
#include <morvane/input/InputManager.h>

// The frame loop
#include <morvane/app/GameManager.h>

#endif
