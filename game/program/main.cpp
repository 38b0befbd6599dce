#include "Game.h"
#include "program/BestScore.h"
#include "program/DataDirectory.h"
#include "program/StartupReport.h"
#include "screens/Points.h"

#include <morvane/core/Constants.h>
#include <morvane/app/GameManager.h>
#include <morvane/core/LogManager.h>
#include <morvane/core/Platform.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/world/WorldManager.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char* const USAGE = "usage: sharktank [--fullscreen | --terminal] [--data-dir DIRECTORY]\n";

struct Options {
    std::string dataDirectory;
    bool fullscreen = false;
    bool terminal = false;
};

// The command line's options; false for anything else on it.
bool readOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc)
            options.dataDirectory = argv[++i];
        else if (std::strcmp(argv[i], "--fullscreen") == 0)
            options.fullscreen = true;
        else if (std::strcmp(argv[i], "--terminal") == 0)
            options.terminal = true;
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

// Asked for with --terminal, or for any Morvane program with MORVANE_BACKEND=terminal.
bool wantsTerminal(const Options& options) {
    const char* backend = std::getenv("MORVANE_BACKEND");
    return options.terminal || (backend && std::strcmp(backend, "terminal") == 0);
}

std::string terminalRefusal(const mv::DisplayManager& display) {
    int columns = 0;
    int rows = 0;
    if (mv::Platform::terminalSize(columns, rows) != 0)
        return noTerminalMessage(0, 0, display.getColumns(), display.getRows(), display.getOpenFailure());
    return noTerminalMessage(columns, rows, display.getColumns(), display.getRows(), display.getOpenFailure());
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!readOptions(argc, argv, options)) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    const std::string data = findGameDataDirectory(options.dataDirectory);
    mv::DisplayManager& display = mv::DisplayManager::getInstance();
    display.setFontFile(data + mv::FONT_FILE);
    display.setFullscreen(options.fullscreen);

    const bool terminal = wantsTerminal(options);

    mv::GameManager& game = mv::GameManager::getInstance();
    game.startUp(terminal ? mv::TERMINAL_BACKEND : mv::DEFAULT_BACKEND);
    mv::LogManager::getInstance().setAutoFlush(true);
    // The engine runs on without its window or terminal, but nobody could see or leave this game.
    if (terminal && display.getBackend() != mv::TERMINAL_BACKEND) {
        tell(terminalRefusal(display));
        return 1;
    }
    if (!terminal && display.getBackend() == mv::HEADLESS_BACKEND) {
        tell(noWindowMessage(std::getenv("DISPLAY"), display.getOpenFailure()));
        return 1;
    }
    const int failed = loadAssets(data);
    // In a terminal this waits on the terminal back end until the game has given the terminal back.
    tell(startupSummary(display.hasFont(), failed, assetCount()));
    createOpeningScene();
    game.run();
    if (const int signalNumber = game.getStopSignal()) {
        keepTheScoreOfAGameInPlay();
        display.shutDown();
        return 128 + signalNumber;
    }
    // A window lost in play (the X server gone, the window destroyed) ends the game as a signal
    // would, and says so.
    const std::string lost = display.getDisplayLoss();
    if (!lost.empty()) {
        keepTheScoreOfAGameInPlay();
        display.shutDown();
        tell(lostDisplayMessage(lost));
        return 1;
    }
    return 0;
}
