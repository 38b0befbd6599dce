// A game's test built against the testing kit the ways a game programmer would: a walker crosses
// the screen, and its name is read off the frame where it should be.
#include <morvane/Morvane.h>
#include <morvane/testing/HeadlessGame.h>

#include <cstdio>
#include <string>

class Walker : public mv::Object {
public:
    Walker() {
        setType("walker");
        setPosition(mv::Vec2(0, 10));
        setVelocity(mv::Vec2(1, 0));
    }

    int draw() override { return mv::DisplayManager::getInstance().drawString(getPosition(), "walker", mv::GREEN); }
};

int main() {
    std::printf("Morvane %s\n", MORVANE_VERSION_STRING);
    mv::HeadlessGame game;
    new Walker;
    game.runFrames(10);
    int column = -1;
    int row = -1;
    const bool found = game.findText("walker", column, row);
    std::printf("walker at column %d, row %d, in %s\n", column, row, game.getColor(column, row) == mv::GREEN ? "green" : "another colour");
    return found && column == 10 && row == 10 && game.getColor(column, row) == mv::GREEN ? 0 : 1;
}
