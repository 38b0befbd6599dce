/*
 * Draws strings at a fixed screen position in a headless game and compares a whole row of the
 * screen with the one expected. Both tests draw, call presentFrame, and then read the row back
 * through the game object.
 */
#include <morvane/core/Color.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/testing/HeadlessGame.h>
#include <morvane/world/WorldManager.h>

#include <gtest/gtest.h>

#include <string>

using mv::Vec2;

TEST(ScreenTextTest, TextStandsAtItsScreenPositionAlignedWhereverTheViewIs) {
    struct Case {
        const char* text;
        mv::TextAlignment alignment;
        // Centred text starts half its length left of x = 10, rounded down: "abc" at 10 - 3 / 2 =
        // 9, "abcd" at 10 - 4 / 2 = 8. Right-aligned text ends on column 10, so "abc" starts at 10
        // - 3 + 1 = 8.
        int firstColumn;
    };
    const Case cases[] = {
        {"abc", mv::ALIGN_LEFT, 10},   {"abc", mv::ALIGN_CENTER, 9}, {"abcd", mv::ALIGN_CENTER, 8},
        {"abc", mv::ALIGN_RIGHT, 8},   {"a", mv::ALIGN_RIGHT, 10},   {"a", mv::ALIGN_CENTER, 10},
    };
    // The second corner moves the view away from the world's origin, so text placed by world
    // position would miss its expected cells.
    for (const Vec2 viewCorner : {Vec2(0, 0), Vec2(57, 13)}) {
        for (const Case& c : cases) {
            mv::HeadlessGame game;
            mv::WorldManager& world = mv::WorldManager::getInstance();
            world.setWorldBounds(mv::Rect(Vec2(0, 0), 400, 100));
            world.setViewRect(mv::Rect(viewCorner, 160, 48));
            mv::DisplayManager& display = mv::DisplayManager::getInstance();
            EXPECT_EQ(display.drawScreenString(Vec2(10, 5), c.text, mv::YELLOW, c.alignment), 0);
            display.presentFrame();
            const std::string text = c.text;
            const std::string expected =
                std::string(static_cast<std::size_t>(c.firstColumn), ' ') + text + std::string(160 - c.firstColumn - text.size(), ' ');
            EXPECT_EQ(game.getRow(5), expected) << c.text << " aligned " << c.alignment;
            EXPECT_EQ(game.getColor(c.firstColumn, 5), mv::YELLOW);
        }
    }
}

TEST(ScreenTextTest, EmptyTextDrawsNothing) {
    mv::HeadlessGame game;
    mv::DisplayManager& display = mv::DisplayManager::getInstance();
    for (const mv::TextAlignment alignment : {mv::ALIGN_LEFT, mv::ALIGN_CENTER, mv::ALIGN_RIGHT})
        EXPECT_EQ(display.drawScreenString(Vec2(10, 5), "", mv::WHITE, alignment), 0);
    display.presentFrame();
    EXPECT_EQ(game.getRow(5), std::string(160, ' '));
}
