// A map of cells as a game uses it: built from text or a file, drawn through the view, and, opted
// in, stopping moves at its walls as a blocking object would.

#include <morvane/map/CellMap.h>

#include <morvane/core/Color.h>
#include <morvane/testing/HeadlessGame.h>
#include <morvane/world/EventCollision.h>
#include <morvane/world/WorldManager.h>

#include "TestFiles.h"
#include "WorldTestObjects.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// The rows of a map read back as text, a '#' for a cell that is neither walkable nor transparent.
std::vector<std::string> wallRows(const mv::CellMap& map) {
    std::vector<std::string> rows;
    for (int y = 0; y < map.getHeight(); ++y) {
        std::string row;
        // A '?' marks a cell whose two flags disagree. No expected row contains one, so a loader
        // that sets only one of the flags fails the comparison instead of passing as wall or
        // floor.
        for (int x = 0; x < map.getWidth(); ++x)
            row += !map.isWalkable(x, y) && !map.isTransparent(x, y) ? '#' : (map.isWalkable(x, y) && map.isTransparent(x, y) ? '.' : '?');
        rows.push_back(row);
    }
    return rows;
}

} // namespace

TEST(CellMapTest, TextBecomesCellsWithTheLegendsWallsAndShortLinesPadded) {
    mv::HeadlessGame game;
    struct Case {
        const char* text;
        const char* walls;
        std::vector<std::string> expected;
    };
    // Case by case: a final newline adds no row, and '+' is floor unless the legend names it;
    // "\r\n" ends a line without leaving a cell for '\r'; "ab" is padded to the four cells of
    // "abcd" with floor; leading empty lines still count as rows, so the 'x' lands in row 2.
    const std::vector<Case> cases = {
        {"#####\n#..+#\n#####\n", "#", {"#####", "#...#", "#####"}},
        {"#+#\r\n+ +\r\n", "#+", {"###", "#.#"}},
        {"ab\nabcd", "b", {".#..", ".#.."}},
        {"\n\n  x", "x", {"...", "...", "..#"}},
    };
    for (const Case& c : cases) {
        // Starts at 1 x 1 so that the size read back can only have come from the text.
        mv::CellMap* map = new mv::CellMap(1, 1);
        ASSERT_EQ(map->loadText(c.text, c.walls), 0) << c.text;
        EXPECT_EQ(wallRows(*map), c.expected) << c.text;
        mv::WorldManager::getInstance().queueDeletion(map);
    }
    mv::CellMap* map = new mv::CellMap(1, 1);
    ASSERT_EQ(map->loadText("#.\nx#", "#", mv::GREEN), 0);
    // Coordinates are column first, then row: (0, 1) is the first cell of the second line. The
    // colour given to loadText() also reaches cells outside the legend, here the '.' at (1, 0).
    EXPECT_EQ(map->getSymbol(0, 1), 'x');
    EXPECT_EQ(map->getColor(1, 0), mv::GREEN);
}

TEST(CellMapTest, AFileIsReadOnlyWhenItIsARegularFileAndAFailureLeavesTheMapAsItWas) {
    mv::HeadlessGame game;
    testfiles::writeFile("cave.txt", "####\n#..#\n####\n");
    ASSERT_EQ(mkdir("folder.txt", 0700), 0);
    // Opening a pipe for reading normally waits for a writer, and there is none here. A loadFile()
    // that opened it like a plain file would hang the test rather than fail it.
    ASSERT_EQ(mkfifo("pipe.txt", 0600), 0);
    testfiles::writeFile("empty.txt", "");
    mv::CellMap* map = new mv::CellMap(2, 2);
    ASSERT_EQ(map->loadFile("cave.txt", "#"), 0);
    EXPECT_EQ(wallRows(*map), (std::vector<std::string>{"####", "#..#", "####"}));
    for (const char* bad : {"missing.txt", "folder.txt", "pipe.txt"}) {
        EXPECT_EQ(map->loadFile(bad, "#"), -1) << bad;
        EXPECT_TRUE(game.hasLogLine(std::string("CellMap::loadFile(): Failed to read map file: ") + bad)) << bad;
        // The width is still the 4 of cave.txt, so a failed read has neither emptied the map nor
        // put it back to its first 2 x 2.
        EXPECT_EQ(map->getWidth(), 4) << bad;
    }
    // An empty file can be read, so the refusal comes a step later, from loadText(), with that
    // method's message. The cells must outlive this failure too.
    EXPECT_EQ(map->loadFile("empty.txt", "#"), -1);
    EXPECT_TRUE(game.hasLogLine("CellMap::loadText(): The text holds no cell."));
    EXPECT_EQ(wallRows(*map), (std::vector<std::string>{"####", "#..#", "####"}));
}

TEST(CellMapTest, CellsOutsideTheMapAreRefusedAndReadAsSolidDarkness) {
    mv::HeadlessGame game;
    mv::CellMap* map = new mv::CellMap(3, 2);
    // In a 3 x 2 map the columns are 0 to 2 and the rows 0 to 1, so the refused cells here lie
    // just one step past an edge.
    EXPECT_EQ(map->setCell(3, 0, '#', mv::RED, false, false), -1);
    EXPECT_TRUE(game.hasLogLine("CellMap::setCell(): Cell (3, 0) is outside the map."));
    EXPECT_EQ(map->setWalkable(0, -1, false), -1);
    EXPECT_EQ(map->setTransparent(-1, 0, false), -1);
    EXPECT_EQ(map->setSymbol(0, 2, 'x', mv::RED), -1);
    // The last pair guards against checking only a computed index: y * width + x is 3 * 2^30 +
    // 2^30 = 2^32, which overflows an int and, cut to 32 bits, is 0, the index of the first cell.
    // Both coordinates have to be compared with the size.
    for (const auto& cell : std::vector<std::pair<int, int>>{{-1, 0}, {3, 0}, {0, 2}, {1 << 30, 1 << 30}}) {
        EXPECT_FALSE(map->contains(cell.first, cell.second));
        EXPECT_FALSE(map->isWalkable(cell.first, cell.second));
        EXPECT_FALSE(map->isTransparent(cell.first, cell.second));
        EXPECT_EQ(map->getSymbol(cell.first, cell.second), ' ');
    }
    mv::CellMap* impossible = new mv::CellMap(-4, 5);
    EXPECT_EQ(impossible->getWidth(), 0);
    EXPECT_TRUE(game.hasLogLine("CellMap::CellMap(): A map of -4 x 5 cells cannot be made; it is empty."));
    // 2^20 x 2^20 is 2^40 cells, more than an int can count, so the size has to be checked before
    // it is multiplied as an int. Such a map comes out empty, like one with a negative side.
    mv::CellMap* huge = new mv::CellMap(1 << 20, 1 << 20);
    EXPECT_EQ(huge->getWidth(), 0);
}

TEST(CellMapTest, OnlyTheCellsInsideTheViewAreDrawnWhereverTheViewIs) {
    mv::HeadlessGame game;
    mv::CellMap* map = new mv::CellMap(400, 120);
    // Neighbouring cells differ in both symbol and colour, so a drawing shifted by one cell is
    // noticed. Cell (300, 100) has the sum 400, which gives 'a' + 10 = 'k' and colour 2.
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 400; ++x)
            map->setSymbol(x, y, static_cast<char>('a' + (x + y) % 26), (x + y) % 7 + 1);
    map->setLayer(1);
    mv::WorldManager::getInstance().setViewRect(mv::Rect(mv::Vec2(300, 100), 160, 48));
    game.runFrames(1);
    // The view's corner is map cell (300, 100); past the map's last row and column nothing shows.
    EXPECT_EQ(game.getCharacter(0, 0), map->getSymbol(300, 100));
    EXPECT_EQ(game.getColor(0, 0), map->getColor(300, 100));
    // Screen cell (99, 19) is map cell (300 + 99, 100 + 19) = (399, 119), the map's last. One
    // column or one row further the view goes on but the map does not, so the screen stays blank.
    EXPECT_EQ(game.getCharacter(99, 19), map->getSymbol(399, 119));
    EXPECT_EQ(game.getCharacter(100, 19), ' ');
    EXPECT_EQ(game.getCharacter(50, 20), ' ');

    // A map placed elsewhere in the world draws from there.
    map->setPosition(mv::Vec2(310, 105));
    game.runFrames(1);
    // The map's position is where its cell (0, 0) lies: 310 - 300 = 10 and 105 - 100 = 5 on the
    // screen. Screen cell (9, 5) showed the map a frame ago and must be blank now.
    EXPECT_EQ(game.getCharacter(10, 5), map->getSymbol(0, 0));
    EXPECT_EQ(game.getCharacter(9, 5), ' ');
}

TEST(CellMapTest, FogOfWarShowsVisibleCellsInTheirColourSeenOnesDimmedAndNothingElse) {
    mv::HeadlessGame game;
    mv::CellMap* map = new mv::CellMap(1, 1);
    ASSERT_EQ(map->loadText("##########\n#........#\n#...#....#\n##########", "#", mv::YELLOW), 0);
    // With fog on and no field of view computed yet, no cell is visible or seen, so even the walls
    // stay blank.
    map->setFogOfWar(true, mv::BLUE);
    game.runFrames(1);
    EXPECT_EQ(game.getRow(1).substr(0, 10), "          ");

    // From (1, 1) with radius 3, cell (2, 1) is one step away and (8, 1) seven, so only the first
    // is visible. Fields are computed before the frame that is to show them.
    map->computeFov(1, 1, 3, true);
    game.runFrames(1);
    EXPECT_EQ(game.getCharacter(2, 1), '.');
    EXPECT_EQ(game.getColor(2, 1), mv::YELLOW);
    EXPECT_EQ(game.getCharacter(8, 1), ' ');

    // The new field replaces the visible cells but adds to the seen ones. (2, 1) is now six
    // columns away, out of reach, and so turns from yellow to the dimmed blue.
    map->computeFov(8, 2, 3, true);
    game.runFrames(1);
    EXPECT_EQ(game.getCharacter(2, 1), '.') << "seen before";
    EXPECT_EQ(game.getColor(2, 1), mv::BLUE);
    EXPECT_EQ(game.getColor(8, 1), mv::YELLOW);

    // (2, 1) was drawn only because it had been seen, so forgetting blanks it. Turning the fog off
    // brings it back, which shows that the cell itself was untouched.
    map->forgetSeen();
    game.runFrames(1);
    EXPECT_EQ(game.getCharacter(2, 1), ' ');
    map->setFogOfWar(false);
    game.runFrames(1);
    EXPECT_EQ(game.getCharacter(2, 1), '.');
}

namespace {

// A map with one wall cell at (5, 5), and a one-cell mover left of it.
struct WallScene {
    // The mover holds a pointer to this journal, and its handler captures the scene, so a scene
    // must stay where it was built and must not be copied.
    std::vector<Delivery> journal;
    mv::CellMap* map;
    Probe* mover;
    std::vector<std::pair<int, int>> cellsMet;

    WallScene() {
        map = new mv::CellMap(10, 10);
        map->setCell(5, 5, '#', mv::WHITE, false, false);
        mover = new Probe(&journal);
        mover->setSize(1, 1);
        mover->setPosition(mv::Vec2(4, 5));
        mover->onEvent = [this](const mv::Event* event) {
            // (-1, -1) stands for a collision without a cell, as between two plain objects. No
            // wall has these coordinates, so such an event cannot pass for a wall met.
            if (const auto* collision = mv::eventAs<mv::EventCollision>(event))
                cellsMet.push_back(collision->hasCell() ? std::make_pair(collision->getCellX(), collision->getCellY())
                                                        : std::make_pair(-1, -1));
        };
    }
};

} // namespace

TEST(CellMapTest, ABlockingMapStopsMovesIntoWallsAsABlockingObjectWould) {
    mv::HeadlessGame game;
    struct Case {
        bool blocking;
        mv::CollisionMode mode;
        int events;
        bool moved;
    };
    // An event needs a blocking map and a mover that is not intangible; stopping the move also
    // needs the mover to be BLOCKING. A passable mover is told of the wall and goes through.
    const std::vector<Case> cases = {
        {true, mv::BLOCKING, 1, false},
        {true, mv::PASSABLE, 1, true},
        {true, mv::INTANGIBLE, 0, true},
        {false, mv::BLOCKING, 0, true},
    };
    for (const Case& c : cases) {
        WallScene scene;
        scene.map->setBlocking(c.blocking);
        scene.mover->setCollisionMode(c.mode);
        const int result = mv::WorldManager::getInstance().moveTo(scene.mover, mv::Vec2(5, 5));
        EXPECT_EQ(result, c.moved ? 0 : -1) << c.blocking << " " << c.mode;
        EXPECT_EQ(scene.mover->getPosition() == mv::Vec2(5, 5), c.moved);
        // This has to be an ASSERT, since the checks below read element 0 of both lists.
        ASSERT_EQ(static_cast<int>(scene.cellsMet.size()), c.events);
        if (c.events) {
            EXPECT_EQ(scene.cellsMet[0], std::make_pair(5, 5));
            EXPECT_EQ(scene.journal[0].hit, scene.map) << "the event names the map as the hit object";
            EXPECT_EQ(scene.journal[0].position, mv::Vec2(5, 5));
        }
        // The frame carries out the deletions while the scene still exists. The mover points into
        // the scene, and a map left behind would meet the next case's mover.
        mv::WorldManager::getInstance().queueDeletion(scene.map);
        mv::WorldManager::getInstance().queueDeletion(scene.mover);
        game.runFrames(1);
    }
}

TEST(CellMapTest, AMoveMeetsTheWallsItsBoxOverlapsBeyondAnEdgeEachWithItsOwnEvent) {
    mv::HeadlessGame game;
    struct Case {
        mv::Vec2 target;
        float size;
        std::vector<std::pair<int, int>> met;
    };
    // Object boxes collide when their edges merely touch, but a wall has to be entered: a mover
    // one cell wide at x = 4 only touches the wall at x = 5. At (5.5, 5.5) it covers parts of
    // columns 5 and 6 in rows 5 and 6, and events come row by row, so (5, 5) is before (6, 6).
    const std::vector<Case> cases = {
        {mv::Vec2(4, 5), 1, {}},                     // touching the wall's edge only
        {mv::Vec2(4.25f, 5), 1, {{5, 5}}},           // a quarter of a cell into it
        {mv::Vec2(5.5f, 5.5f), 1, {{5, 5}, {6, 6}}}, // corners of four cells, two of them walls, row order
        {mv::Vec2(5.4f, 5), 0, {{5, 5}}},            // a point inside the cell
        {mv::Vec2(5, 5), 4, {{5, 5}, {6, 6}}},       // a big box over both
    };
    for (const Case& c : cases) {
        WallScene scene;
        scene.map->setCell(6, 6, '#', mv::WHITE, false, false);
        scene.map->setBlocking(true);
        scene.mover->setSize(c.size, c.size);
        mv::WorldManager::getInstance().moveTo(scene.mover, c.target);
        // Comparing the whole list makes a missing, repeated or reordered event fail.
        EXPECT_EQ(scene.cellsMet, c.met) << c.target.getX() << "," << c.target.getY() << " size " << c.size;
        mv::WorldManager::getInstance().queueDeletion(scene.map);
        mv::WorldManager::getInstance().queueDeletion(scene.mover);
        game.runFrames(1);
    }
}

TEST(CellMapTest, TheSideMetIsTheCellsSide) {
    mv::HeadlessGame game;
    struct Case {
        mv::Vec2 from;
        mv::Vec2 to;
        mv::CollisionSide side;
    };
    // Each move starts edge to edge with the wall and ends half a cell inside it. The mover is
    // within the map's ten by ten cells throughout, so the side has to be worked out from the wall
    // cell and not from the map as a whole.
    const std::vector<Case> cases = {
        {mv::Vec2(4, 5), mv::Vec2(4.5f, 5), mv::LEFT_SIDE},
        {mv::Vec2(6, 5), mv::Vec2(5.5f, 5), mv::RIGHT_SIDE},
        {mv::Vec2(5, 4), mv::Vec2(5, 4.5f), mv::TOP_SIDE},
        {mv::Vec2(5, 6), mv::Vec2(5, 5.5f), mv::BOTTOM_SIDE},
    };
    for (const Case& c : cases) {
        WallScene scene;
        scene.map->setPosition(mv::Vec2(0, 0));
        scene.map->setBlocking(true);
        scene.mover->setPosition(c.from);
        std::vector<mv::CollisionSide> moverSaw;
        std::vector<mv::CollisionSide> mapSide;
        // This takes the place of the scene's own handler, so cellsMet stays empty here.
        scene.mover->onEvent = [&](const mv::Event* event) {
            if (const auto* collision = mv::eventAs<mv::EventCollision>(event)) {
                moverSaw.push_back(collision->getSide(scene.mover));
                mapSide.push_back(collision->getSide(scene.map));
            }
        };
        mv::WorldManager::getInstance().moveTo(scene.mover, c.to);
        // A list with one element also checks that the wall was reported only once. The map is
        // told the opposite side, the mover's side that it met.
        EXPECT_EQ(moverSaw, std::vector<mv::CollisionSide>{c.side});
        EXPECT_EQ(mapSide, std::vector<mv::CollisionSide>{mv::oppositeSide(c.side)});
        mv::WorldManager::getInstance().queueDeletion(scene.map);
        mv::WorldManager::getInstance().queueDeletion(scene.mover);
        game.runFrames(1);
    }
}

TEST(CellMapTest, HandlersMayLetTheMoverThroughAndADestroyedMapBlocksNothing) {
    mv::HeadlessGame game;
    {
        WallScene scene;
        scene.map->setBlocking(true);
        // The mode is changed while the event is being handled, and moveTo() still returns 0. The
        // world must therefore decide on the move after the handlers have run, not before.
        scene.mover->onEvent = [&scene](const mv::Event* event) {
            if (mv::eventAs<mv::EventCollision>(event))
                scene.mover->setCollisionMode(mv::PASSABLE);
        };
        EXPECT_EQ(mv::WorldManager::getInstance().moveTo(scene.mover, mv::Vec2(5, 5)), 0);
        mv::WorldManager::getInstance().queueDeletion(scene.mover);
        mv::WorldManager::getInstance().queueDeletion(scene.map);
        game.runFrames(1);
    }
    {
        WallScene scene;
        scene.map->setBlocking(true);
        scene.mover->onEvent = [&scene](const mv::Event* event) {
            if (mv::eventAs<mv::EventCollision>(event))
                scene.map->setBlocking(false);
        };
        EXPECT_EQ(mv::WorldManager::getInstance().moveTo(scene.mover, mv::Vec2(5, 5)), 0) << "unblocked by the handler";
        scene.mover->setPosition(mv::Vec2(4, 5));
        // Blocking is turned on again so that the map would stop the mover if the world still
        // consulted it after its deletion.
        scene.map->setBlocking(true);
        mv::WorldManager::getInstance().queueDeletion(scene.map);
        game.runFrames(1);
        // Moving by velocity through the frame loop, with the map gone.
        scene.mover->setVelocity(mv::Vec2(1, 0));
        // One frame at velocity (1, 0) takes the mover from (4, 5) to (5, 5), the cell where the
        // wall was.
        game.runFrames(1);
        EXPECT_EQ(scene.mover->getPosition(), mv::Vec2(5, 5));
    }
}
