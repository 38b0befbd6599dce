/*
 * Runs the engine on the headless backend, so that tests can drive a game and look at what it
 * showed and logged. Making a game saves the working folder and some variables, ends whatever ran
 * before, moves into a new temporary folder and starts the engine; ending the newest game puts the
 * surroundings back. Input methods queue events, runFrames and runUntil step the game, and the
 * getters read the presented cells, the log file and play counts. The managers are singletons, so
 * an older game's methods act on the newest game's engine.
 */
#include <morvane/testing/HeadlessGame.h>

#include <morvane/app/GameManager.h>
#include <morvane/core/Constants.h>
#include <morvane/core/LogManager.h>
#include <morvane/core/Platform.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/world/WorldManager.h>

#include "backend/headless/HeadlessBackend.h"
#include "core/RunState.h"
#include "display/DisplayState.h"
#include "input/InputReset.h"
#include "resources/ResourceTables.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

namespace mv {

namespace {

namespace fs = std::filesystem;

// The folders a desktop program keeps its files in, pointed into the test's own folder: the XDG
// ones, and Windows' APPDATA.
const char* const USER_FOLDERS[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "APPDATA"};
// Every variable a game sets, so every one it gives back.
const char* const GAME_VARIABLES[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME",
                                      "APPDATA", "ALSOFT_DRIVERS"};

// What a game changes in the process: the working folder and the variables.
struct Surroundings {
    // Empty when the working folder could not be read; restore then goes to the temporary folder.
    std::string folder;
    // No value means the variable was not set, which is different from set but empty: restore
    // removes the first and sets the second.
    std::vector<std::pair<const char*, std::optional<std::string>>> variables;
};

Surroundings currentSurroundings() {
    Surroundings now;
    std::error_code error;
    now.folder = fs::current_path(error).string();
    for (const char* name : GAME_VARIABLES) {
        const char* value = std::getenv(name);
        now.variables.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    return now;
}

// The filesystem calls take an error code because the destructor runs this, and an exception
// leaving a destructor would end the process.
void restore(const Surroundings& before) {
    std::error_code error;
    // A folder removed meanwhile cannot be gone back to; the temporary folder stands in.
    if (before.folder.empty() || Platform::changeFolder(before.folder.c_str()) != 0)
        fs::current_path(fs::temp_directory_path(error), error);
    for (const auto& variable : before.variables) {
        if (variable.second)
            Platform::setEnvironment(variable.first, variable.second->c_str(), true);
        else
            Platform::unsetEnvironment(variable.first);
    }
}

// The games alive, oldest first, each with the surroundings it found. Only the newest has the
// engine; an older one ending leaves it alone and hands what it found to the game made after it,
// so that the newest one, ending, gives back what was there before any game that is gone.
struct LiveGame {
    const HeadlessGame* game;
    Surroundings before;
};

std::vector<LiveGame>& liveGames() {
    static std::vector<LiveGame> games;
    return games;
}

// The call is handed the string's own buffer, and that same string is then returned as the
// folder's name. An empty result means no folder could be made, and the constructor then stays
// where it is.
std::string makeFolder() {
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / "morvane-game-XXXXXX").string();
    if (error)
        pattern = "/tmp/morvane-game-XXXXXX";
    return Platform::createUniqueFolder(&pattern[0]) == 0 ? pattern : std::string();
}

void linkAssets(const std::string& assets, const std::string& folder) {
    std::error_code error;
    if (assets.empty() || !fs::is_directory(assets, error))
        return;
    // Copied where links cannot be made (Windows without the right to make them).
    for (const fs::directory_entry& entry : fs::directory_iterator(assets, error)) {
        const fs::path source = fs::absolute(entry.path(), error);
        // Entries are linked one by one under their own names, so the game's folder itself stays a
        // real one and a file created directly in it does not land among the assets.
        const fs::path target = fs::path(folder) / entry.path().filename();
        fs::create_symlink(source, target, error);
        if (error)
            fs::copy(source, target, fs::copy_options::recursive, error);
    }
}

// The event is dropped without a word when no backend is open or the open one is not headless.
void queue(const InputEvent& event) {
    if (auto* headless = dynamic_cast<HeadlessBackend*>(openBackend()))
        headless->queueEvent(event);
}

InputEvent inputEvent(InputEvent::Kind kind) {
    InputEvent event;
    event.kind = kind;
    return event;
}

InputEvent keyEvent(InputEvent::Kind kind, Keyboard::Key key) {
    InputEvent event = inputEvent(kind);
    event.key = key;
    return event;
}

InputEvent mouseEvent(InputEvent::Kind kind, Vec2 position, MouseButton button) {
    InputEvent event = inputEvent(kind);
    event.position = position;
    event.button = button;
    return event;
}

// Whatever an earlier game of the process left: its objects, window, log, resources and input.
void endEarlierGame() {
    WorldManager::getInstance().shutDown();
    DisplayManager::getInstance().shutDown();
    GameManager::getInstance().shutDown();
    forgetResources();
    resetInputState();
    // Replaced as a whole, so a field added to RunState later is reset too.
    runState() = RunState();
}

} // namespace

HeadlessGame::HeadlessGame(const std::string& assets) : m_folder(makeFolder()) {
    // Recorded before anything is changed. If another game is still alive, what is saved here is
    // that game's folder and variables, not the test program's.
    liveGames().push_back(LiveGame{this, currentSurroundings()});
    // Runs before the change of folder, so that an earlier game ends while its own folder is still
    // the working one.
    endEarlierGame();
    if (!m_folder.empty() && Platform::changeFolder(m_folder.c_str()) == 0) {
        linkAssets(assets, m_folder);
        // Each variable gets its own path below "user", such as user/XDG_DATA_HOME. Only the path
        // is set; the folder is not created here.
        for (const char* name : USER_FOLDERS)
            Platform::setEnvironment(name, (fs::path(m_folder) / "user" / name).string().c_str(), true);
    }
    // Tests are heard by no one.
    Platform::setEnvironment("ALSOFT_DRIVERS", "null", false);
    // Started only now, with folder and variables in place, so that whatever the engine reads or
    // opens while starting finds the test's own.
    GameManager& game = GameManager::getInstance();
    game.startUp(HEADLESS_BACKEND);
    game.setStepCount(0);
    // getLogLines reads the log file through a stream of its own, so lines still waiting in a
    // buffer would be missing from it.
    LogManager::getInstance().setAutoFlush(true);
}

HeadlessGame::~HeadlessGame() {
    std::vector<LiveGame>& games = liveGames();
    auto self = std::find_if(games.begin(), games.end(), [this](const LiveGame& live) { return live.game == this; });
    // Say A, B and C are made in that order and B ends first: C's record takes over what B had
    // found, which is A's folder and variables. When C ends, being the newest, it goes back to
    // those.
    if (self != games.end() && self + 1 == games.end()) {
        endEarlierGame();
        restore(self->before);
    } else if (self != games.end()) {
        (self + 1)->before = std::move(self->before);
    }
    if (self != games.end())
        games.erase(self);
    // Comes after restore, so the folder being removed is no longer the working one. Links in it
    // are deleted without being followed, which leaves the assets themselves alone. Any non-empty
    // value of the variable keeps the folder.
    std::error_code error;
    const char* keep = std::getenv("MORVANE_KEEP_TEST_FOLDER");
    if (!m_folder.empty() && !(keep && *keep))
        fs::remove_all(m_folder, error);
}

const std::string& HeadlessGame::getFolder() const { return m_folder; }

// Returns the frames really run: fewer than asked when the game quits on the way, and 0 when it
// had already quit.
int HeadlessGame::runFrames(int count) {
    GameManager& game = GameManager::getInstance();
    int run = 0;
    for (; run < count && !game.getQuit(); ++run)
        game.runFrame();
    return run;
}

// The condition is asked after each frame, not before the first, so a maxFrames of 0 gives false
// without asking it.
bool HeadlessGame::runUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        // No frame ran, so the game has quit and further turns would change nothing; the condition
        // gets one last say.
        if (runFrames(1) == 0)
            return condition();
        if (condition())
            return true;
    }
    return false;
}

bool HeadlessGame::hasQuit() const { return GameManager::getInstance().getQuit(); }

void HeadlessGame::pressKey(Keyboard::Key key) { queue(keyEvent(InputEvent::KEY_PRESS, key)); }
void HeadlessGame::releaseKey(Keyboard::Key key) { queue(keyEvent(InputEvent::KEY_RELEASE, key)); }

// Both events are queued with no frame between them, press first. A test that needs the key held
// down calls pressKey, runs frames, then calls releaseKey.
void HeadlessGame::tapKey(Keyboard::Key key) {
    pressKey(key);
    releaseKey(key);
}

void HeadlessGame::moveMouse(Vec2 position) {
    queue(mouseEvent(InputEvent::POINTER_MOVED, position, UNDEFINED_MOUSE_BUTTON));
}

void HeadlessGame::pressMouse(Vec2 position, MouseButton button) {
    queue(mouseEvent(InputEvent::BUTTON_DOWN, position, button));
}

void HeadlessGame::releaseMouse(Vec2 position, MouseButton button) {
    queue(mouseEvent(InputEvent::BUTTON_UP, position, button));
}

void HeadlessGame::click(Vec2 position, MouseButton button) {
    pressMouse(position, button);
    releaseMouse(position, button);
}

void HeadlessGame::turnWheel(Vec2 position, float notches) {
    InputEvent event = mouseEvent(InputEvent::WHEEL_TURNED, position, UNDEFINED_MOUSE_BUTTON);
    event.wheelDelta = notches;
    queue(event);
}

void HeadlessGame::loseFocus() { queue(inputEvent(InputEvent::FOCUS_LOST)); }
void HeadlessGame::gainFocus() { queue(inputEvent(InputEvent::FOCUS_GAINED)); }
void HeadlessGame::closeWindow() { queue(inputEvent(InputEvent::CLOSED)); }

char HeadlessGame::getCharacter(int column, int row) const {
    return DisplayManager::getInstance().getPresentedCell(column, row).character;
}

int HeadlessGame::getColor(int column, int row) const {
    return DisplayManager::getInstance().getPresentedCell(column, row).color;
}

// Keeps the blanks at both ends, so a position in the string is also the column, which findText
// relies on.
std::string HeadlessGame::getRow(int row) const {
    const int columns = DisplayManager::getInstance().getColumns();
    std::string text(static_cast<std::size_t>(columns), ' ');
    for (int column = 0; column < columns; ++column)
        text[static_cast<std::size_t>(column)] = getCharacter(column, row);
    return text;
}

bool HeadlessGame::findText(const std::string& text) const {
    int column = 0;
    int row = 0;
    return findText(text, column, row);
}

// Finds the leftmost match in the topmost row that has one. Text running over from one row to the
// next is not found, and on a miss column and row keep their values.
bool HeadlessGame::findText(const std::string& text, int& column, int& row) const {
    const int rows = DisplayManager::getInstance().getRows();
    for (int y = 0; y < rows; ++y) {
        const std::size_t at = getRow(y).find(text);
        if (at != std::string::npos) {
            column = static_cast<int>(at);
            row = y;
            return true;
        }
    }
    return false;
}

// Reads the file afresh on each call; a log that cannot be opened gives an empty list.
std::vector<std::string> HeadlessGame::getLogLines() const {
    std::vector<std::string> lines;
    std::ifstream log(fs::path(m_folder) / LOG_FILE);
    for (std::string line; std::getline(log, line);)
        lines.push_back(line);
    return lines;
}

// The whole line has to match, not just a part of it.
bool HeadlessGame::hasLogLine(const std::string& line) const {
    for (const std::string& logged : getLogLines())
        if (logged == line)
            return true;
    return false;
}

int HeadlessGame::getPlayCount(const std::string& soundLabel) const {
    // Looked up without logging, so that asking does not add a line to the log under test. An
    // unknown label gives 0, the same as a sound not yet played.
    const Sound* sound = findLoadedSound(soundLabel);
    return sound ? sound->getPlayCount() : 0;
}

} // namespace mv
