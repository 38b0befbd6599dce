// The least a program does to put a frame on the screen: start the log and the display, present
// one frame of text, and end. Start-up is timed and soaked through it, one process per start-up.
//
// Prints the monotonic clock in nanoseconds once the frame has been presented, so that a parent
// can time the start-up from its exec. Exits 0 when the frame was shown, 1 when the display did
// not start (the reason is in morvane.log in the working directory).

#include <morvane/core/LogManager.h>
#include <morvane/core/Color.h>
#include <morvane/display/DisplayManager.h>

#include <chrono>
#include <cstdio>
#include <string>

int main() {
    mv::LogManager::getInstance().startUp();
    mv::DisplayManager& display = mv::DisplayManager::getInstance();
    if (display.startUp() != 0)
        return 1;
    const std::string text = "Morvane";
    for (std::size_t i = 0; i < text.size(); ++i)
        display.drawChar(mv::Vec2(static_cast<float>(76 + i), 24), text[i], mv::WHITE);
    display.presentFrame();
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    display.shutDown();
    mv::LogManager::getInstance().shutDown();
    return 0;
}
