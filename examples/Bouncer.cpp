// A ball that bounces between two walls: the smallest complete Morvane program.
//   morvane_bouncer         runs until Q
//   morvane_bouncer FRAMES  runs that many frames as fast as it can
#include <morvane/Morvane.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

class Ball : public mv::Object {
public:
    Ball() {
        setType("ball");
        setPosition(mv::Vec2(80, 24));
        setVelocity(mv::Vec2(0.5f, 0));
    }

    int handleEvent(const mv::Event* event) override {
        if (event->getType() == mv::COLLISION_EVENT_TYPE) {
            setVelocity(getVelocity() * -1);  // bounce off whatever we hit
            return 1;
        }
        if (event->getType() == mv::KEYBOARD_EVENT_TYPE) {
            auto key = static_cast<const mv::EventKeyboard*>(event);
            if (key->getKey() == mv::Keyboard::Q && key->getAction() == mv::KEY_PRESSED)
                mv::GameManager::getInstance().setQuit(true);
            return 1;
        }
        return 0;
    }

    int draw() override { return mv::DisplayManager::getInstance().drawChar(getPosition(), 'O', mv::YELLOW); }
};

class Wall : public mv::Object {
public:
    explicit Wall(float x) {
        setType("wall");
        setPosition(mv::Vec2(x, 24));
        setBounds(mv::Rect(mv::Vec2(-0.5f, -24), 1, 48));  // a column one cell wide
    }

    int draw() override {
        for (int y = 0; y < 48; ++y)
            mv::DisplayManager::getInstance().drawChar(mv::Vec2(getPosition().getX(), static_cast<float>(y)), '|', mv::CYAN);
        return 0;
    }
};

int main(int argc, char** argv) {
#ifdef MORVANE_EXAMPLE_DIR
    // Run from anywhere: the build puts the font in this folder, beside the program.
    if (!std::filesystem::exists(mv::FONT_FILE)) {
        std::error_code ignored;
        std::filesystem::current_path(MORVANE_EXAMPLE_DIR, ignored);
    }
#endif
    mv::DisplayManager::getInstance().setWindowTitle("Bouncer");
    mv::GameManager& game = mv::GameManager::getInstance();
    game.startUp();
    // Where neither a window nor the terminal opened, the frames go nowhere: nobody could play.
    if (argc == 1 && mv::DisplayManager::getInstance().getBackend() == mv::HEADLESS_BACKEND)
        return std::fprintf(stderr, "%s: no window or terminal to play in; %s says why\n", argv[0],
                            mv::LogManager::getInstance().getLogFile().c_str()), 1;
    new Wall(20);
    new Wall(140);
    new Ball;  // the world owns every object; mark one with queueDeletion to remove it
    if (argc > 1) {
        for (int frame = std::atoi(argv[1]); frame > 0 && !game.getQuit(); --frame)
            game.runFrame();
    } else {
        game.run();
    }
    return 0;
}
