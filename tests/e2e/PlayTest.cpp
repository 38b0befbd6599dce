// The real program in a real window: started, watched and played from outside, as a player would.
#include "GameSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <thread>

using namespace e2e;
using std::chrono::seconds;

namespace {

const sf::Color CYAN(0, 255, 255);
const sf::Color RED(255, 0, 0);
const sf::Color GREEN(0, 255, 0);
const sf::Color WHITE(255, 255, 255);
const sf::Color YELLOW(255, 255, 0);

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

double decibels(double level) { return 20 * std::log10(std::max(level, 1e-9)); }

// The RMS level of a whole sound file of the game, in dBFS.
double rmsDecibels(const std::string& sound) {
    const std::vector<double> samples = wavSamples(std::string(MORVANE_SOURCE_DIR) + "/sounds/" + sound);
    double sum = 0;
    for (const double sample : samples)
        sum += sample * sample;
    return decibels(samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size())));
}

const char* const EFFECTS[] = {"eat.wav", "starfish.wav", "yay.wav", "hit.wav", "boost.wav", "game-over.wav"};

class PlayTest : public testing::Test {
protected:
    void SetUp() override {
        if (!haveProgram("Xvfb") || !haveProgram("xdotool"))
            GTEST_SKIP() << "needs Xvfb and xdotool";
        // The best score goes to the test's own folder, never to the user's.
        dataHome = (std::filesystem::current_path() / "data").string();
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    }

    // The run that just ended logged the score in play and kept the best of it and of the runs
    // before (`best`, updated) in the best-score file.
    void expectTheScoreInPlayKept(int& best) {
        int points = -1;
        int kept = -1;
        for (const std::string& line : game->logLines())
            std::sscanf(line.c_str(), "main(): Points %d, best score %d", &points, &kept);
        ASSERT_GE(points, 0) << "the score in play was not kept";
        best = std::max(best, points);
        EXPECT_EQ(kept, best);
        EXPECT_EQ(fileText(dataHome + "/sharktank/best-score"), std::to_string(best) + "\n");
    }

    // Ends the session of a first run, so that a second one starts as the program would. The
    // first run's log goes too, so that the second start waits for the second run's own lines.
    void stopSession() {
        const std::string log = game->directory() + "/morvane.log";
        player.reset();
        game.reset();
        screen.reset();
        std::filesystem::remove(log);
    }

    void start(const std::set<std::string>& leaveOut = {}, const std::vector<std::string>& serverArguments = {}) {
        screen = std::make_unique<VirtualScreen>("1920x1080x24", ServerReset::NEVER, serverArguments);
        ASSERT_TRUE(screen->isRunning()) << "Xvfb did not start";
        const std::string directory = copyGameFiles("game", leaveOut);
        game = std::make_unique<GameProcess>(directory, *screen);
        player = std::make_unique<Player>(*screen);
        ASSERT_TRUE(game->waitForLog("Clock started", seconds(30))) << "the frame loop never started";
        ASSERT_EQ(player->waitForWindows("Morvane", seconds(10)).size(), 1u);
        // Keyboard input goes to the window under the pointer on a screen without a window manager.
        ASSERT_TRUE(player->moveMouse(960, 540));
    }

    // Polls screenshots until the test holds; false when the time runs out.
    template <typename Test>
    bool waitForScreen(Test test, milliseconds timeout) {
        const Clock::time_point deadline = Clock::now() + timeout;
        do {
            lastShot = player->screenshot();
            if (test(lastShot))
                return true;
            std::this_thread::sleep_for(milliseconds(100));
        } while (Clock::now() < deadline);
        return false;
    }

    bool waitForPeak(milliseconds timeout) {
        const Clock::time_point deadline = Clock::now() + timeout;
        do {
            if (game->audioPeak() > 0.01)
                return true;
            std::this_thread::sleep_for(milliseconds(100));
        } while (Clock::now() < deadline);
        return false;
    }

    // The counters' text on the top rows: the lives in red on the left, the score in white on the right.
    static bool countersShown(const sf::Image& shot) {
        return countPixels(shot, RED, 0, 0, 960, 70) > 20 && countPixels(shot, WHITE, 960, 0, 1920, 70) > 20;
    }

    void playUntilTheGameBegins() {
        ASSERT_TRUE(player->pressKey("p"));
        ASSERT_TRUE(waitForScreen(countersShown, seconds(20))) << "the game did not begin";
    }

    // The Paused banner on the row under the clam: its text starting at the column in white, and
    // nothing else drawn along the row.
    static bool bannerShown(const sf::Image& shot, int textColumn) {
        for (int column = textColumn; column < textColumn + 6; ++column)
            if (!cellHasInk(shot, column, 46, WHITE))
                return false;
        // The text's pixels are white, or grey at its smoothed edges: never a creature's colour.
        const int top = static_cast<int>(std::ceil(46 * 22.5 + 4.5));
        int coloured = 0;
        for (const sf::Color color : {CYAN, RED, GREEN, YELLOW, sf::Color(0, 0, 255), sf::Color(255, 0, 255)})
            coloured += countPixels(shot, color, 0, top, 1920, top + 22);
        return coloured == 0;
    }

    static bool samePixels(const sf::Image& one, const sf::Image& other) {
        return one.getPixelsPtr() && other.getPixelsPtr() && one.getSize() == other.getSize()
               && std::equal(one.getPixelsPtr(), one.getPixelsPtr() + 4 * one.getSize().x * one.getSize().y,
                             other.getPixelsPtr());
    }

    // With the game paused, its banner (text from the column) shows and the tank holds still;
    // after `resume`, the tank moves again and the banner is gone.
    void expectPausedUntil(int bannerColumn, const std::function<bool()>& resume) {
        const auto pausedShown = [bannerColumn](const sf::Image& shot) { return bannerShown(shot, bannerColumn); };
        ASSERT_TRUE(waitForScreen(pausedShown, seconds(10))) << "no Paused banner";
        std::this_thread::sleep_for(milliseconds(300));
        const sf::Image first = player->screenshot();
        std::this_thread::sleep_for(milliseconds(1500));
        const sf::Image later = player->screenshot();
        EXPECT_TRUE(samePixels(first, later)) << "the tank moved while paused";
        EXPECT_FALSE(game->hasExited());
        ASSERT_TRUE(resume());
        EXPECT_TRUE(waitForScreen([&](const sf::Image& shot) { return !pausedShown(shot) && !samePixels(shot, later); },
                                  seconds(10)))
            << "the game did not resume";
    }

    void saveShot(const std::string& name, const sf::Image& shot) {
        const char* directory = std::getenv("MORVANE_SCREENSHOT_DIR");
        const std::string path = (directory ? std::string(directory) : std::string(".")) + "/" + name;
        ASSERT_TRUE(shot.saveToFile(path)) << path;
    }

    std::unique_ptr<VirtualScreen> screen;
    std::unique_ptr<GameProcess> game;
    std::unique_ptr<Player> player;
    sf::Image lastShot;
    std::string dataHome;
};

} // namespace

// The title in cyan above and below the middle of the screen: a screenshot taken while a frame
// is still being put on a software rasteriser can hold only its upper part.
static bool wholeTitleShown(const sf::Image& shot) {
    return countPixels(shot, CYAN, 0, 0, 1920, 540) > 5000 && countPixels(shot, CYAN, 0, 540, 1920, 1080) > 2000;
}

TEST_F(PlayTest, StartsOnTheTitleScreenWithItsMusic) {
    start();
    const std::vector<unsigned long> windows = player->windowsTitled("Morvane");
    ASSERT_EQ(windows.size(), 1u);
    int x = -1, y = -1, width = 0, height = 0;
    ASSERT_TRUE(player->geometry(windows[0], x, y, width, height));
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 1080);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);

    EXPECT_EQ(game->logCountStartingWith("ResourceManager::loadSprite - Successfully loaded sprite: "), 22);
    EXPECT_EQ(game->logCountStartingWith("ResourceManager::loadSound - Successfully loaded sound: "), 6);
    EXPECT_EQ(game->logCountStartingWith("ResourceManager::loadMusic - Successfully loaded music: "), 2);
    const std::vector<std::string> lines = game->logLines();
    const auto running = std::find(lines.begin(), lines.end(), "GameManager is running");
    ASSERT_NE(running, lines.end());
    EXPECT_EQ(*(running + 1), "Clock started");

    // The title picture is drawn in cyan, centred on the screen.
    ASSERT_TRUE(waitForScreen(wholeTitleShown, seconds(10)));
    const Box title = inkBox(lastShot, CYAN);
    EXPECT_NEAR((title.left + title.right) / 2, 960, 60);
    EXPECT_NEAR((title.top + title.bottom) / 2, 540, 80);
    EXPECT_GT(title.right - title.left, 1000) << "the title is large";

    EXPECT_TRUE(waitForPeak(seconds(10))) << "no music was heard";
    ASSERT_TRUE(player->pressKey("q"));
    EXPECT_EQ(game->waitForExit(seconds(10)), 0);
    // A clean start and end print nothing; the window library's complaint about a server
    // without swap control (as Xvfb is) goes to the log.
    EXPECT_EQ(game->outputLines(), std::vector<std::string>());
    EXPECT_EQ(game->logCount("SFML: Setting vertical sync not supported"), 1);
}

// On a software rasteriser frames are put from memory shared with the server; a server that
// shares none (a remote one, or one without the extension) still gets every frame, through OpenGL.
TEST_F(PlayTest, DrawsWhenTheServerCannotShareMemory) {
    start({}, {"-extension", "MIT-SHM"});
    // Xvfb rasterises OpenGL in software, so the shared way is tried, and given up once.
    EXPECT_EQ(game->logCount("SharedImage::open(): the display server has no MIT-SHM; composed frames go through OpenGL."), 1);
    ASSERT_TRUE(waitForScreen(wholeTitleShown, seconds(10))) << "no title on the screen";
    const Box title = inkBox(lastShot, CYAN);
    EXPECT_NEAR((title.left + title.right) / 2, 960, 60);
    EXPECT_NEAR((title.top + title.bottom) / 2, 540, 80);
    // Frames after the first reach the screen too: the title gives way to play.
    playUntilTheGameBegins();
    // In play one Escape asks; the second leaves.
    ASSERT_TRUE(player->pressKey("Escape"));
    ASSERT_TRUE(player->pressKey("Escape"));
    EXPECT_EQ(game->waitForExit(seconds(10)), 0);
}

TEST_F(PlayTest, QOnTheTitleScreenQuits) {
    start();
    ASSERT_TRUE(player->pressKey("q"));
    EXPECT_EQ(game->waitForExit(seconds(2)), 0);
    EXPECT_EQ(game->logCount("Key Pressed Q"), 1);
}

TEST_F(PlayTest, AParkedSharkFacesItsWayAndLosesTheGame) {
    start();
    playUntilTheGameBegins();

    // From the left to the middle: the shark, now at the pointer, faces right.
    ASSERT_TRUE(player->moveMouse(600, 540));
    ASSERT_TRUE(player->moveMouse(960, 540));
    const std::vector<std::string> right = firstFrame(MORVANE_SOURCE_DIR, "small-shark-right-spr.txt");
    const std::vector<std::string> left = firstFrame(MORVANE_SOURCE_DIR, "small-shark-left-spr.txt");
    const int cells = static_cast<int>(right.size() * right[0].size());
    EXPECT_TRUE(waitForScreen(
        [&](const sf::Image& shot) {
            const int asRight = cellsMatching(shot, right, 80, 24, WHITE);
            return asRight >= cells - 2 && asRight > cellsMatching(shot, left, 80, 24, WHITE);
        },
        seconds(5)))
        << "the shark does not face right at the pointer";

    // Left alone, the shark is soon hit by a fish it cannot eat: the losing end screen appears
    // (red, in the middle) and the program ends by itself.
    const bool lost = waitForScreen(
        [&](const sf::Image& shot) { return game->hasExited() || countPixels(shot, RED, 300, 200, 1620, 880) > 3000; },
        seconds(300));
    EXPECT_TRUE(lost) << "the game did not end";
    // A green fish may still swim by in the frame the screen was read; the winning picture
    // would be thousands of green pixels.
    EXPECT_LT(countPixels(lastShot, GREEN, 300, 200, 1620, 880), 1000) << "not the winning screen";
    EXPECT_EQ(game->waitForExit(seconds(60)), 0);

    const int slowFrames = game->logCountStartingWith("WARNING: Frame took too long!");
    RecordProperty("slow_frames", slowFrames);
    std::cout << "frames over 33 ms during the game: " << slowFrames << "\n";

    // The mix of the whole game (the music, every eat and hit, the end screen's tune) stays below
    // full scale; the effects match in loudness and the music sits under them.
    const double peak = game->audioPeak();
    double quietest = 0;
    double loudest = -200;
    for (const char* effect : EFFECTS) {
        const double rms = rmsDecibels(effect);
        std::cout << "  " << effect << " RMS " << rms << " dBFS\n";
        quietest = std::min(quietest, rms);
        loudest = std::max(loudest, rms);
    }
    const double music = rmsDecibels("ocean-background.wav");
    std::cout << "recorded game: mix peak " << decibels(peak) << " dBFS (" << peak << " of full scale); effects RMS "
              << quietest << " to " << loudest << " dBFS, spread " << loudest - quietest << " dB; music RMS " << music
              << " dBFS\n";
    RecordProperty("mix_peak", std::to_string(peak));
    EXPECT_GT(peak, 0.01) << "nothing was heard";
    EXPECT_LT(peak, 1.0) << "the mix reached full scale";
    EXPECT_LE(loudest - quietest, 3.0);
    EXPECT_LT(music, quietest - 2.0) << "the music should sit a few dB under the effects";
}

TEST_F(PlayTest, EscapeAsksThenQuitsFromPlay) {
    start();
    playUntilTheGameBegins();
    ASSERT_TRUE(player->pressKey("Escape"));
    // "Paused   Esc again to quit, Space to play on", centred under the clam; the game stays.
    EXPECT_FALSE(game->hasExited(milliseconds(1000))) << "one Escape does not end a game";
    ASSERT_TRUE(player->pressKey("Escape"));
    EXPECT_EQ(game->waitForExit(seconds(5)), 0);
    EXPECT_EQ(game->logCount("Key Pressed ESCAPE"), 2);
    EXPECT_EQ(game->logCountStartingWith("GameOver::"), 0) << "quitting shows no end screen";
}

TEST_F(PlayTest, TheBestScoreOutlivesTheRunAndADamagedFileStartsFromZero) {
    const std::string file = dataHome + "/sharktank/best-score";
    std::filesystem::create_directories(dataHome + "/sharktank");
    std::ofstream(file) << "my best was huge\n";

    // First run: the damaged file is said once, and the parked shark's game ends by itself.
    start();
    EXPECT_EQ(game->logCount("BestScore::load(): Damaged best score file " + file + "; starting from 0."), 1);
    playUntilTheGameBegins();
    ASSERT_TRUE(player->moveMouse(960, 540));
    ASSERT_EQ(game->waitForExit(seconds(300)), 0) << "the game did not end";
    int points = -1;
    for (const std::string& line : game->logLines())
        std::sscanf(line.c_str(), "GameOver::GameOver(): Points %d", &points);
    ASSERT_GE(points, 0) << "no end screen";
    EXPECT_EQ(fileText(file), std::to_string(points) + "\n");
    EXPECT_EQ(game->logCountStartingWith("BestScore::"), 1);
    stopSession();

    // Second run: the title shows that score, in yellow under the rules, and Escape quits there.
    start();
    EXPECT_EQ(game->logCount("BestScore::load(): Best score " + std::to_string(points)), 1);
    EXPECT_TRUE(waitForScreen(
        [](const sf::Image& shot) { return countPixels(shot, YELLOW, 600, 46 * 45 / 2, 1320, 47 * 45 / 2) > 50; },
        seconds(10)))
        << "no best score line on the title";
    ASSERT_TRUE(player->pressKey("Escape"));
    EXPECT_EQ(game->waitForExit(seconds(5)), 0);
    EXPECT_EQ(fileText(file), std::to_string(points) + "\n");
}

// A session that ends (a logout, a closed terminal, Ctrl-C, a service manager stopping it) ends
// the game as Escape would: its score kept, its window given back, and the status telling which
// signal it was.
TEST_F(PlayTest, ASignalEndsTheGameCleanlyAndKeepsItsScore) {
    int best = 0;
    for (const auto& stop : {std::make_pair(SIGTERM, "SIGTERM"), std::make_pair(SIGINT, "SIGINT"),
                             std::make_pair(SIGHUP, "SIGHUP")}) {
        SCOPED_TRACE(stop.second);
        start();
        playUntilTheGameBegins();
        // A moment of play, for a score to keep.
        std::this_thread::sleep_for(seconds(2));
        ASSERT_TRUE(game->signal(stop.first));
        EXPECT_EQ(game->waitForExit(seconds(10)), 128 + stop.first);
        EXPECT_EQ(game->logCount("GameManager::run(): " + std::string(stop.second) + " received; the frame loop ends."), 1);
        expectTheScoreInPlayKept(best);
        EXPECT_TRUE(player->windowsTitled("Morvane").empty());
        stopSession();
    }
}

// The window lost in play, three ways: the X server ends, another program has the server close
// the game's connection (xkill, xdotool windowkill), another program destroys the window (xdotool
// windowclose). Each ends the game as SIGTERM does, keeping the score, with one line of the
// program's own and nothing from Xlib.
TEST_F(PlayTest, LosingTheDisplayInPlayKeepsTheScoreAndSaysSo) {
    struct Case {
        const char* name;
        // Takes the window away; `window` is the game's.
        std::function<void(unsigned long window)> loseIt;
        const char* logLine;
        const char* reason;
    };
    const auto xdotool = [this](const std::string& command, unsigned long window) {
        const pid_t pid = spawn({"xdotool", command, std::to_string(window)}, {"DISPLAY=" + screen->name()}, "", "");
        EXPECT_EQ(waitFor(pid, seconds(10)), 0) << "xdotool " << command;
    };
    const std::string lostConnection = "DesktopBackend: The connection to the X server at DISPLAY=%s is lost (the "
                                       "server ended, or another program had it close this one); the frame loop ends.";
    const Case cases[] = {
        {"the server ends",
         [this](unsigned long) {
             player.reset();
             screen.reset();
         },
         "connection", "the connection to the X server at DISPLAY=%s was lost"},
        {"xdotool windowkill", [&](unsigned long window) { xdotool("windowkill", window); }, "connection",
         "the connection to the X server at DISPLAY=%s was lost"},
        {"xdotool windowclose", [&](unsigned long window) { xdotool("windowclose", window); },
         "DesktopBackend: The window is gone (X error BadWindow (invalid Window parameter)): another program "
         "destroyed it; the frame loop ends.",
         "another program destroyed the window"},
    };
    int best = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        const std::string display = screen->name();
        const auto named = [&](const std::string& text) {
            const std::size_t at = text.find("%s");
            return at == std::string::npos ? text : text.substr(0, at) + display + text.substr(at + 2);
        };
        playUntilTheGameBegins();
        std::this_thread::sleep_for(seconds(2));
        c.loseIt(player->windowsTitled("Morvane").at(0));
        EXPECT_EQ(game->waitForExit(seconds(10)), 1);
        const std::string logLine = std::string(c.logLine) == "connection" ? named(lostConnection) : c.logLine;
        EXPECT_EQ(game->logCount(logLine), 1);
        expectTheScoreInPlayKept(best);
        EXPECT_EQ(game->outputLines(),
                  std::vector<std::string>{"sharktank: the game ended: " + named(c.reason) +
                                           "; the best score is kept; see morvane.log"});
        stopSession();
    }
}

TEST_F(PlayTest, ClosingTheWindowEndsTheProgram) {
    start();
    ASSERT_TRUE(player->requestClose(player->windowsTitled("Morvane").at(0)));
    EXPECT_EQ(game->waitForExit(seconds(10)), 0);
}

TEST_F(PlayTest, PlaysTheSameWithoutTheOptionalFiles) {
    start({"sounds/boost.wav", "sounds/start-music.wav", "sprites-simple/starfish-bubble-spr.txt"});
    EXPECT_EQ(game->logCount("ResourceManager::loadSound - Error: Unable to load sound from file 'sounds/boost.wav'"), 1);
    EXPECT_EQ(game->logCount("ResourceManager::loadMusic - Error: Unable to load music from file 'sounds/start-music.wav'"), 1);
    EXPECT_EQ(game->logCount("ResourceManager::loadSprite - Error: Failed to open file: sprites-simple/starfish-bubble-spr.txt"), 1);
    EXPECT_EQ(game->logCountStartingWith("ResourceManager::loadSprite - Successfully loaded sprite: "), 21);
    EXPECT_TRUE(waitForPeak(seconds(10))) << "the background music still plays";
    playUntilTheGameBegins();
    ASSERT_TRUE(player->requestClose(player->windowsTitled("Morvane").at(0)));
    EXPECT_EQ(game->waitForExit(seconds(10)), 0);
}

TEST_F(PlayTest, RunsWithoutItsFont) {
    start({"mv-font.ttf"});
    EXPECT_EQ(game->logCount("DisplayManager::startUp(): Failed to load font."), 1);
    EXPECT_EQ(player->windowsTitled("Morvane").size(), 1u) << "the window stays open";
    ASSERT_TRUE(player->pressKey("q"));
    EXPECT_EQ(game->waitForExit(seconds(10)), 0);
}

// Writes the README's pictures: into MORVANE_SCREENSHOT_DIR when set (make screenshots), else
// into the test's own directory.
TEST_F(PlayTest, Screenshots) {
    start();
    ASSERT_TRUE(waitForScreen([](const sf::Image& shot) { return countPixels(shot, CYAN, 0, 0, 1920, 1080) > 5000; },
                              seconds(10)));
    std::this_thread::sleep_for(milliseconds(1500));
    saveShot("title.png", player->screenshot());

    playUntilTheGameBegins();
    // Swim a little so the tank fills with fish, staying clear of the top rows' counters.
    for (int i = 0; i < 40; ++i) {
        player->moveMouse(700 + (i % 10) * 40, 500 + (i % 4) * 30);
        std::this_thread::sleep_for(milliseconds(100));
    }
    saveShot("play.png", player->screenshot());

    ASSERT_TRUE(player->pressKey("space"));
    ASSERT_TRUE(waitForScreen([](const sf::Image& shot) { return bannerShown(shot, (160 - 38) / 2); }, seconds(10)));
    saveShot("paused.png", lastShot);
    ASSERT_TRUE(player->pressKey("space"));

    // Parked in the middle, the small shark soon meets a fish too big for it.
    ASSERT_TRUE(player->moveMouse(960, 540));
    ASSERT_TRUE(waitForScreen([](const sf::Image& shot) { return countPixels(shot, RED, 300, 200, 1620, 880) > 3000; },
                              seconds(300)))
        << "the game did not end";
    // The reason and the score under the picture.
    std::this_thread::sleep_for(milliseconds(300));
    saveShot("end.png", player->screenshot());
    EXPECT_EQ(game->waitForExit(seconds(60)), 0);
}

namespace {

const std::string SPRITE_LOADED = "ResourceManager::loadSprite - Successfully loaded sprite: ";
const std::string SOUND_LOADED = "ResourceManager::loadSound - Successfully loaded sound: ";
const std::string MUSIC_LOADED = "ResourceManager::loadMusic - Successfully loaded music: ";

// The program's own lines on stderr (the window library may add its own).
std::vector<std::string> programLines(const GameProcess& game) {
    std::vector<std::string> lines;
    for (const std::string& line : game.outputLines())
        if (line.rfind("sharktank:", 0) == 0)
            lines.push_back(line);
    return lines;
}

// How many of the 30 files were loaded from the folder (the log names each file it loaded).
int loadedFrom(const GameProcess& game, const std::string& folder) {
    int count = 0;
    for (const std::string& prefix : {SPRITE_LOADED, SOUND_LOADED, MUSIC_LOADED})
        count += game.logCountStartingWith(prefix + folder);
    return count;
}

// The program started somewhere else than its files, on a screen of its own.
class ElsewhereTest : public PlayTest {
protected:
    void run(const std::vector<std::string>& command, const std::vector<std::string>& environment = {}) {
        screen = std::make_unique<VirtualScreen>();
        ASSERT_TRUE(screen->isRunning()) << "Xvfb did not start";
        const std::string directory = std::filesystem::absolute("elsewhere").string();
        std::filesystem::create_directories(directory);
        std::ofstream config(directory + "/alsoft.conf");
        config << "[general]\ndrivers=null\n";
        config.close();
        std::vector<std::string> all = {"DISPLAY=" + screen->name(), "ALSOFT_CONF=" + directory + "/alsoft.conf"};
        all.insert(all.end(), environment.begin(), environment.end());
        game = std::make_unique<GameProcess>(directory, command, all);
        player = std::make_unique<Player>(*screen);
        ASSERT_TRUE(game->waitForLog("Clock started", seconds(30))) << "the frame loop never started";
        ASSERT_EQ(player->waitForWindows("Morvane", seconds(10)).size(), 1u);
        ASSERT_TRUE(player->moveMouse(960, 540));
    }

    void quit() {
        ASSERT_TRUE(player->pressKey("q"));
        EXPECT_EQ(game->waitForExit(seconds(10)), 0);
    }

    void expectEverythingFrom(const std::string& folder) {
        EXPECT_EQ(loadedFrom(*game, folder + "sprites-simple/"), 22);
        EXPECT_EQ(loadedFrom(*game, folder + "sounds/"), 8);
        EXPECT_EQ(game->logCount("DisplayManager::startUp(): Failed to load font."), 0);
        EXPECT_TRUE(programLines(*game).empty()) << "nothing to say when everything loaded";
        // The title, drawn with the font in cyan.
        EXPECT_TRUE(waitForScreen([](const sf::Image& shot) { return countPixels(shot, CYAN, 0, 0, 1920, 1080) > 5000; },
                                  seconds(10)));
    }
};

} // namespace

TEST_F(ElsewhereTest, StartedFromAnotherDirectoryFindsItsFilesInTheSourceTree) {
    run({MORVANE_GAME_BINARY});
    expectEverythingFrom(std::string(MORVANE_SOURCE_DIR) + "/");
    EXPECT_TRUE(std::filesystem::exists("elsewhere/morvane.log")) << "the log stays in the working directory";
    quit();
}

TEST_F(ElsewhereTest, AnInstalledCopyFindsItsFilesUnderItsPrefix) {
    const std::string prefix = std::filesystem::absolute("prefix").string();
    const std::string install = std::string("'") + MORVANE_CMAKE_COMMAND + "' --install '" + MORVANE_BINARY_DIR
        + "' --component sharktank --prefix '" + prefix + "' >install.txt 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << install;
    ASSERT_TRUE(std::filesystem::exists(prefix + "/bin/sharktank"));
    run({prefix + "/bin/sharktank"});
    expectEverythingFrom(prefix + "/share/sharktank/");
    quit();
}

TEST_F(ElsewhereTest, TheOverrideNamesTheFolderAndWhatFailedIsSaidOnce) {
    const std::string data = copyGameFiles("data", {"sounds/boost.wav", "sprites-simple/bomb-spr.txt", "sprites-simple/diver-spr.txt"});
    run({MORVANE_GAME_BINARY}, {"SHARKTANK_DATA_DIR=" + data});
    EXPECT_EQ(loadedFrom(*game, data + "/"), 27);
    EXPECT_EQ(programLines(*game), std::vector<std::string>{"sharktank: 3 of 30 files failed to load; see morvane.log"});
    quit();
}

TEST_F(ElsewhereTest, TheDataDirOptionWinsAndALostFontIsSaid) {
    const std::string data = copyGameFiles("data", {"mv-font.ttf"});
    run({MORVANE_GAME_BINARY, "--data-dir", data}, {"SHARKTANK_DATA_DIR=/nowhere"});
    EXPECT_EQ(loadedFrom(*game, data + "/"), 30);
    EXPECT_EQ(programLines(*game), std::vector<std::string>{"sharktank: the font failed to load; see morvane.log"});
    EXPECT_EQ(player->windowsTitled("Morvane").size(), 1u) << "the game still runs";
    quit();
}

TEST(NoDisplayTest, TheProgramSaysItCouldNotOpenAWindowAndEnds) {
    std::filesystem::create_directories("game");
    const std::string directory = std::filesystem::absolute("game").string();
    for (const std::vector<std::string>& environment :
         {std::vector<std::string>{"DISPLAY"}, std::vector<std::string>{"DISPLAY=:999"}}) {
        GameProcess game(directory, {MORVANE_GAME_BINARY}, environment);
        ASSERT_EQ(game.waitForExit(seconds(20)), 1) << environment[0];
        EXPECT_EQ(game.logCount("DisplayManager::startUp(): Failed to create window."), 2) << "display and input each try";
        const std::string expected = environment[0] == "DISPLAY"
            ? "sharktank: could not open a window: DISPLAY is not set, so there is no X display to open it on; see morvane.log"
            : "sharktank: could not open a window: no X display answers at DISPLAY=:999; see morvane.log";
        EXPECT_EQ(game.outputLines(), std::vector<std::string>{expected});
    }
}

TEST_F(PlayTest, LosingTheFocusPausesTheGameUntilItComesBack) {
    start();
    playUntilTheGameBegins();
    ASSERT_TRUE(player->moveMouse(300, 500));
    const unsigned long gameWindow = player->windowsTitled("Morvane").at(0);
    const unsigned long other = player->openWindow();
    ASSERT_TRUE(player->focus(other));
    // "Paused   Click the game's window to play on", centred under the clam.
    expectPausedUntil((160 - 44) / 2, [&] { return player->focus(gameWindow); });
    ASSERT_TRUE(player->requestClose(gameWindow));
    EXPECT_EQ(game->waitForExit(seconds(10)), 0);
}

TEST_F(PlayTest, SpacePausesThePlayAndSpaceResumesIt) {
    start();
    playUntilTheGameBegins();
    ASSERT_TRUE(player->moveMouse(300, 500));
    std::this_thread::sleep_for(milliseconds(500));
    ASSERT_TRUE(player->pressKey("space"));
    // "Paused   Space to play on, Esc to quit", centred under the clam.
    expectPausedUntil((160 - 38) / 2, [&] { return player->pressKey("space"); });
    EXPECT_EQ(game->logCount("Key Pressed SPACE"), 2);
    ASSERT_TRUE(player->pressKey("Escape"));
    ASSERT_TRUE(player->pressKey("Escape"));
    EXPECT_EQ(game->waitForExit(seconds(10)), 0);
}
