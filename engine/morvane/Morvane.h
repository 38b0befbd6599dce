#ifndef MORVANE_H
#define MORVANE_H

// Everything a game needs from the engine, in one include.

#include <morvane/Version.h>

// Values, constants, the log and the frame loop
#include <morvane/core/Constants.h>
#include <morvane/core/FrameClock.h>
#include <morvane/core/FramePacing.h>
#include <morvane/core/GameManager.h>
#include <morvane/core/LogManager.h>
#include <morvane/core/Manager.h>
#include <morvane/core/Rect.h>
#include <morvane/core/Vec2.h>
#include <morvane/core/VisibleText.h>

// Objects, events and the world
#include <morvane/world/CollisionMode.h>
#include <morvane/world/CollisionSearch.h>
#include <morvane/world/Event.h>
#include <morvane/world/EventCollision.h>
#include <morvane/world/EventKeyboard.h>
#include <morvane/world/EventMouse.h>
#include <morvane/world/EventOut.h>
#include <morvane/world/EventStep.h>
#include <morvane/world/EventView.h>
#include <morvane/core/Keyboard.h>
#include <morvane/world/ListScan.h>
#include <morvane/core/Mouse.h>
#include <morvane/world/Object.h>
#include <morvane/world/ObjectArray.h>
#include <morvane/world/ObjectTable.h>
#include <morvane/world/SpatialIndex.h>
#include <morvane/world/WorldManager.h>

// The window, colours, cell drawing and HUD objects
#include <morvane/display/BatchedCell.h>
#include <morvane/display/CellBatch.h>
#include <morvane/display/CellCanvas.h>
#include <morvane/display/CellComposer.h>
#include <morvane/display/Color.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/display/DrawnCell.h>
#include <morvane/display/GlyphAtlas.h>
#include <morvane/display/GlyphCoverage.h>
#include <morvane/display/GlyphTable.h>
#include <morvane/display/QuadBatch.h>
#include <morvane/display/QuadVertices.h>
#include <morvane/display/ViewLocation.h>
#include <morvane/display/ViewObject.h>

// Sprites, their animation and the resource tables
#include <morvane/resources/Animation.h>
#include <morvane/resources/Frame.h>
#include <morvane/resources/ResourceManager.h>
#include <morvane/resources/Sprite.h>
#include <morvane/resources/SpriteFile.h>

// Sounds and music
#include <morvane/audio/Music.h>
#include <morvane/audio/Sound.h>

// Keyboard and mouse
#include <morvane/input/InputManager.h>
#include <morvane/input/KeyTable.h>

#endif
