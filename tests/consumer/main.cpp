// A program outside the engine's tree, built against Morvane the ways a game programmer would:
// the installed CMake package, pkg-config, and the source tree added with add_subdirectory. It
// prints the version it was compiled against and runs a few frames, headless or in a window.
#include <morvane/Morvane.h>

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
    mv::DisplayManager::getInstance().setWindowTitle("Morvane consumer");
    mv::GameManager& game = mv::GameManager::getInstance();
    game.startUp();
    const Walker* walker = new Walker;
    for (int frame = 0; frame < 10; ++frame)
        game.runFrame();

    int objects = 0;
    for (const mv::Object* object : mv::WorldManager::getInstance().getObjects())
        objects += object != nullptr;
    std::printf("%d object, at x = %g after %d steps\n", objects, static_cast<double>(walker->getPosition().getX()),
                game.getStepCount());
    const bool walked = objects == 1 && walker->getPosition().getX() == 10;
    game.shutDown();
    return walked ? 0 : 1;
}
