/*
 * Checks how the resource manager turns plain text into a sprite, and whose colour a drawn object
 * shows. The text is loaded under a label, the sprite is fetched back by that label, and its size,
 * colour, slowdown and frames are compared with the expected picture. Refused text must give -1,
 * no sprite and a log line. The last test goes on to the screen: it places objects, runs one frame
 * and reads back characters and colours.
 */
#include <morvane/core/Color.h>
#include <morvane/resources/Animation.h>
#include <morvane/resources/ResourceManager.h>
#include <morvane/testing/HeadlessGame.h>
#include <morvane/world/Object.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using mv::Vec2;

namespace {

// A line thousands of characters long and thousands of one-character frames: every frame is as
// wide as the longest line, far more cells than the text has characters.
std::string longLineAndManyFrames() {
    // 3000 + 2000 * 3 makes 9000 characters, but 2001 frames as wide as the first line would take
    // 2001 * 3000, about six million cells.
    std::string text(3000, 'x');
    for (int i = 0; i < 2000; ++i)
        text += "\n\ny";
    return text;
}

} // namespace

TEST(SpriteTextTest, APictureInTheProgramBecomesASprite) {
    struct Case {
        const char* text;
        int width;
        int height;
        std::vector<std::string> frames;
    };
    const Case cases[] = {
        {"O", 1, 1, {"O"}},
        {"=====", 5, 1, {"====="}},
        {"\n/-\\\n\\-/\n", 3, 2, {"/-\\\\-/"}},          // a raw string on lines of its own
        {"ab\nc", 2, 2, {"abc "}},                        // short lines filled out
        {"a\n\nbb\ncc", 2, 2, {"a   ", "bbcc"}},          // frames, the short one filled out
        {"x\n\n\ny\n\n", 1, 1, {"x", "y"}},               // empty lines part frames only once
    };
    for (const Case& c : cases) {
        mv::HeadlessGame game;
        mv::ResourceManager& rm = mv::ResourceManager::getInstance();
        ASSERT_EQ(rm.loadSpriteText(c.text, "picture", mv::MAGENTA, 3), 0) << c.text;
        const mv::Sprite* sprite = rm.getSprite("picture");
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getWidth(), c.width) << c.text;
        EXPECT_EQ(sprite->getHeight(), c.height) << c.text;
        EXPECT_EQ(sprite->getColor(), mv::MAGENTA);
        EXPECT_EQ(sprite->getSlowdown(), 3);
        // An ASSERT, because the loop below indexes c.frames by the sprite's own frame count.
        ASSERT_EQ(sprite->getFrameCount(), static_cast<int>(c.frames.size())) << c.text;
        for (int i = 0; i < sprite->getFrameCount(); ++i)
            EXPECT_EQ(sprite->getFrame(i).getText(), c.frames[static_cast<std::size_t>(i)]) << c.text;
    }
}

TEST(SpriteTextTest, TextWithNothingToDrawIsRefused) {
    // The first three texts hold no character to draw; the last one does, and is refused for the
    // size of its frames with the same log line.
    for (const std::string& text : {std::string(), std::string("\n"), std::string("\n\n\n"),
                                   longLineAndManyFrames()}) {
        mv::HeadlessGame game;
        EXPECT_EQ(mv::ResourceManager::getInstance().loadSpriteText(text, "nothing"), -1);
        EXPECT_EQ(mv::ResourceManager::getInstance().getSprite("nothing"), nullptr);
        EXPECT_TRUE(game.hasLogLine("ResourceManager::loadSpriteText - Error: No picture for sprite nothing in the text."));
    }
}

TEST(SpriteTextTest, AnObjectsColourOverridesItsSpritesAndOnlyItsOwn) {
    mv::HeadlessGame game;
    ASSERT_EQ(mv::ResourceManager::getInstance().loadSpriteText("###", "brick"), 0);
    struct Brick {
        int color;
        int shown;
    };
    const Brick bricks[] = {{mv::UNDEFINED_COLOR, mv::WHITE}, {mv::RED, mv::RED}, {mv::CYAN, mv::CYAN}};
    for (int i = 0; i < 3; ++i) {
        auto* brick = new mv::Object;
        brick->setSprite("brick");
        brick->setPosition(Vec2(10, static_cast<float>(5 + i)));
        // The first brick never has a colour set, so it must report UNDEFINED_COLOR and still be
        // drawn in the sprite's white.
        if (bricks[i].color != mv::UNDEFINED_COLOR)
            brick->setColor(bricks[i].color);
        EXPECT_EQ(brick->getColor(), bricks[i].color);
    }
    game.runFrames(1);
    for (int i = 0; i < 3; ++i) {
        // The position is the centre of the sprite: three characters around x = 10 cover columns 9
        // to 11.
        EXPECT_EQ(game.getRow(5 + i).substr(9, 3), "###");
        for (int column = 9; column < 12; ++column)
            EXPECT_EQ(game.getColor(column, 5 + i), bricks[i].shown) << "brick " << i;
    }
    EXPECT_EQ(mv::ResourceManager::getInstance().getSprite("brick")->getColor(), mv::WHITE) << "the sprite is shared";
}
