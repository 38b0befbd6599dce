#include "BestScore.h"
#include "DataDirectory.h"
#include "Game.h"
#include "Points.h"
#include "StartupReport.h"

#include <morvane/core/Constants.h>
#include <morvane/app/GameManager.h>
#include <morvane/core/LogManager.h>
#include <morvane/core/StandardDescriptors.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/world/WorldManager.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char* const USAGE = "usage: sharktank [--fullscreen] [--data-dir DIRECTORY]\n";

struct Options {
    std::string dataDirectory;
    bool fullscreen = false;
};

// The command line's options; false for anything else on it.
bool readOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc)
            options.dataDirectory = argv[++i];
        else if (std::strcmp(argv[i], "--fullscreen") == 0)
            options.fullscreen = true;
        else
            return false;
    }
    return true;
}

void tell(const std::string& line) {
    if (!line.empty())
        std::fprintf(stderr, "%s\n", line.c_str());
}

// A game cut short by a signal keeps its score, as one the player leaves with Escape does.
void keepTheScoreOfAGameInPlay() {
    for (const mv::Object* object : mv::WorldManager::getInstance().getObjects()) {
        const auto* points = dynamic_cast<const Points*>(object);
        if (!points)
            continue;
        BestScore& best = BestScore::getInstance();
        best.record(points->getValue());
        mv::LogManager::getInstance().logMessage("main(): Points %d, best score %d", points->getValue(),
                                                 best.getValue());
        return;
    }
}

} // namespace

int main(int argc, char** argv) {
    // Before anything here opens a file that would take the place of a closed stderr.
    mv::openMissingStandardDescriptors();
    Options options;
    if (!readOptions(argc, argv, options)) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    const std::string data = findGameDataDirectory(options.dataDirectory);
    mv::DisplayManager& display = mv::DisplayManager::getInstance();
    display.setFontFile(data + mv::FONT_FILE);
    display.setFullscreen(options.fullscreen);

    mv::GameManager& game = mv::GameManager::getInstance();
    game.startUp();
    mv::LogManager::getInstance().setAutoFlush(true);
    // The engine runs on without a window, but nobody could see or leave this game.
    if (!display.getWindow()) {
        tell(noWindowMessage(std::getenv("DISPLAY"), display.getOpenFailure()));
        return 1;
    }
    const int failed = loadAssets(data);
    tell(startupSummary(display.hasFont(), failed, assetCount()));
    createOpeningScene();
    game.run();
    if (const int signalNumber = game.getStopSignal()) {
        keepTheScoreOfAGameInPlay();
        display.shutDown();
        return 128 + signalNumber;
    }
    return 0;
}
