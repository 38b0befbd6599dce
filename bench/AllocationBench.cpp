// Heap allocations a frame of the game in its window, those of the engine and the game apart from
// those of the libraries under them (SFML, OpenGL and the X libraries: the renderer's own).
//
// Usage: morvane_allocation_bench [frames]   (default 300 counted frames after the first second)
// Needs an X server (xvfb-run works). Runs in a fresh temporary directory that sees the game's
// pictures, sounds and font. The global operator new is replaced in this program alone.

#include "BenchSupport.h"
#include "CountedNew.h"
#include "WorldQuery.h"

#include "Game.h"
#include "creatures/Shark.h"
#include "screens/Life.h"

#include <morvane/core/Constants.h>
#include <morvane/app/GameManager.h>
#include <morvane/core/LogManager.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/world/EventKeyboard.h>
#include <morvane/world/EventMouse.h>
#include <morvane/world/WorldManager.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dlfcn.h>
#include <execinfo.h>

namespace {

// Only the thread that sets it is counted: the engine and the game run on the main thread.
thread_local bool counting = false;
thread_local bool insideCounter = false;

constexpr int MAX_SOURCES = 24;
struct Source {
    const char* library;
    long allocations;
};
Source sources[MAX_SOURCES];
int sourceCount = 0;
long engineAllocations = 0;

bool isRuntimeLibrary(const char* name) {
    for (const char* prefix : {"libc.so", "libstdc++", "libgcc_s", "libm.so", "ld-linux"})
        if (std::strncmp(name, prefix, std::strlen(prefix)) == 0)
            return true;
    return false;
}

} // namespace

// The innermost library on the stack other than the C and C++ runtimes; none means the engine
// and the game, which are linked into this program.
void noteAllocation() {
    if (!counting || insideCounter)
        return;
    insideCounter = true;
    void* frames[48];
    const int depth = backtrace(frames, 48);
    const char* library = nullptr;
    for (int i = 0; i < depth && !library; ++i) {
        Dl_info info;
        if (!dladdr(frames[i], &info) || !info.dli_fname)
            continue;
        const char* slash = std::strrchr(info.dli_fname, '/');
        const char* name = slash ? slash + 1 : info.dli_fname;
        if (std::strstr(name, ".so") && !isRuntimeLibrary(name))
            library = name;
    }
    if (!library) {
        ++engineAllocations;
    } else {
        int i = 0;
        while (i < sourceCount && std::strcmp(sources[i].library, library) != 0)
            ++i;
        if (i == sourceCount && sourceCount < MAX_SOURCES)
            sources[sourceCount++] = Source{library, 0};
        if (i < sourceCount)
            ++sources[i].allocations;
    }
    insideCounter = false;
}

namespace {

// One frame of play: the mouse sweeps round the middle of the tank, as a hand might.
void playFrame(int frame) {
    const float angle = 0.05f * static_cast<float>(frame);
    mv::EventMouse mouse;
    mouse.setAction(mv::MOVED);
    mouse.setPosition(mv::Vec2(80 + 40 * std::cos(angle), 24 + 14 * std::sin(angle)));
    mv::WorldManager::getInstance().broadcastEvent(&mouse);
    mv::GameManager::getInstance().runFrame();
}

int nextObjectId() {
    const mv::Object probe;
    return probe.getId() + 1;
}

} // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    if (!bench::enterScratchDirectory({"sprites-simple", "sounds", mv::FONT_FILE})) {
        std::fprintf(stderr, "morvane_allocation_bench: cannot prepare a temporary directory\n");
        return 1;
    }
    mv::GameManager& game = mv::GameManager::getInstance();
    game.startUp();
    if (!mv::DisplayManager::getInstance().getWindow()) {
        std::printf("Allocations: no window could be opened (is there an X display?); skipped.\n");
        return 0;
    }
    loadAssets();
    createOpeningScene();
    mv::EventKeyboard start;
    start.setKey(mv::Keyboard::P);
    start.setAction(mv::KEY_PRESSED);
    mv::WorldManager::getInstance().broadcastEvent(&start);
    int frame = 0;
    while (!firstOf<Shark>() && frame < 300)
        playFrame(frame++);
    if (Life* life = firstOf<Life>())
        life->setValue(1000000);
    for (int i = 0; i < 1000 / mv::FRAME_PERIOD_MS; ++i)
        playFrame(frame++);
    void* warmUp[1];
    backtrace(warmUp, 1);

    const int firstNewId = nextObjectId();
    counting = true;
    for (int i = 0; i < frames; ++i)
        playFrame(frame++);
    counting = false;
    const int created = nextObjectId() - 1 - firstNewId;

    long libraries = 0;
    for (int i = 0; i < sourceCount; ++i)
        libraries += sources[i].allocations;
    const double per = static_cast<double>(frames);
    std::printf("Allocations on the main thread, %d frames of the game in its window after its first second\n", frames);
    std::printf("(the mouse sweeping round the tank, the shark meeting fish):\n\n");
    std::printf("  %-44s %8ld %8.2f a frame\n", "engine and game code, all", engineAllocations,
                static_cast<double>(engineAllocations) / per);
    std::printf("  %-44s %8d %8.2f a frame\n", "  of them the objects made (one each)", created, created / per);
    std::printf("  %-44s %8ld %8.2f a frame   goal 0\n", "  anything else", engineAllocations - created,
                static_cast<double>(engineAllocations - created) / per);
    std::printf("  %-44s %8ld %8.2f a frame\n", "the libraries under them (renderer and sound)", libraries,
                static_cast<double>(libraries) / per);
    for (int i = 0; i < sourceCount; ++i)
        std::printf("    %-42s %8ld %8.2f a frame\n", sources[i].library, sources[i].allocations,
                    static_cast<double>(sources[i].allocations) / per);
    std::printf("\n");
    return 0;
}
