/*
 * Collects the cells drawn during a frame and hands them to the open back end. startUp picks,
 * creates and opens that back end, with a headless one as the fallback. drawString goes through
 * drawChar, which turns world positions into screen positions and adds to the current frame;
 * presentFrame sends the frame off and keeps it for getPresentedCell. All of this lives in one
 * shared DisplayState rather than in the manager, so settings made before startUp wait there until
 * a back end is opened.
 */
#include <morvane/display/DisplayManager.h>

#include <morvane/core/Color.h>
#include <morvane/core/Constants.h>
#include <morvane/core/LogManager.h>

#include "backend/CellGeometry.h"
#include "backend/OpenFailure.h"
#include "display/BackendChoice.h"
#include "display/DisplayState.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace mv {

namespace {

// Cells this far outside the screen cannot show any part of their background or glyph.
constexpr float OFF_SCREEN_MARGIN = 2.0f;

// With a frame of 80 columns, x must lie strictly between -2 and 82: a cell at -1.5 is kept, one
// at -2 is dropped.
bool mayShow(float x, float y, const CellFrame& frame) {
    // Written so that NaN fails every test.
    return x > -OFF_SCREEN_MARGIN && x < static_cast<float>(frame.getColumns()) + OFF_SCREEN_MARGIN &&
           y > -OFF_SCREEN_MARGIN && y < static_cast<float>(frame.getRows()) + OFF_SCREEN_MARGIN;
}

// The title and font file are pointers into the state's own strings, so the settings hold good
// only while those strings stay unchanged.
BackendSettings settingsFor(const DisplayManager& display, const DisplayState& state) {
    BackendSettings settings;
    settings.widthPixels = display.getWidthPixels();
    settings.heightPixels = display.getHeightPixels();
    settings.columns = display.getColumns();
    settings.rows = display.getRows();
    settings.title = state.windowTitle.c_str();
    settings.fontFile = state.fontFile.c_str();
    settings.fullscreen = state.fullscreen;
    return settings;
}

CellGeometry displayCells() {
    const DisplayManager& display = DisplayManager::getInstance();
    return CellGeometry(display.getWidthPixels(), display.getHeightPixels(), display.getColumns(), display.getRows());
}

// Closes before releasing, and empties the unfinished frame so that cells drawn for this back end
// never reach the next one. The presented frame is left alone, so getPresentedCell still answers
// after a shut-down.
void closeBackend(DisplayState& state) {
    if (state.backend)
        state.backend->close();
    state.backend.reset();
    state.fallback = false;
    state.frame.clear();
}

} // namespace

// The grid starts out marked as current, so getPresentedCell reads it as built, without resolving
// anything, until the first presentFrame.
DisplayState::DisplayState()
    : frame(WINDOW_COLUMNS, WINDOW_ROWS),
      presented(WINDOW_COLUMNS, WINDOW_ROWS),
      presentedGrid(WINDOW_COLUMNS, WINDOW_ROWS),
      presentedGridCurrent(true),
      backend(),
      requested(DEFAULT_BACKEND),
      current(DEFAULT_BACKEND),
      fallback(false),
      viewOrigin(),
      fontFile(FONT_FILE),
      fullscreen(false),
      windowTitle(WINDOW_TITLE),
      recorder(nullptr),
      recordCell(nullptr) {}

DisplayState& displayState() {
    static DisplayState state;
    return state;
}

Backend* openBackend() { return displayState().backend.get(); }

// The state is built first, so that it outlives the manager at exit.
DisplayManager::DisplayManager() {
    displayState();
    setType("DisplayManager");
}

DisplayManager::~DisplayManager() = default;

DisplayManager& DisplayManager::getInstance() {
    static DisplayManager instance;
    return instance;
}

int DisplayManager::startUp() {
    DisplayState& state = displayState();
    LogManager& log = LogManager::getInstance();
    // A headless fallback does not count as started: calling startUp again closes it and tries the
    // requested back end once more.
    if (state.backend && !state.fallback) {
        log.logMessage("DisplayManager::startUp(): DisplayManager is already start up.");
        return 0;
    }
    closeBackend(state);
    // Both records are emptied before the attempt, so that what getOpenFailure and getDisplayLoss
    // tell afterwards does not stem from an earlier run.
    clearOpenFailure();
    clearDisplayLoss();
    const BackendKind kind = chooseBackend(state.requested);
    std::unique_ptr<Backend> backend = createBackend(kind);
    if (!backend)
        log.logMessage("DisplayManager::startUp(): This build has no %s back end.", backendName(kind));
    if (!backend || backend->open(settingsFor(*this, state)) != 0) {
        log.logMessage("DisplayManager::startUp(): Failed to create window.");
        // The frames still go somewhere, so that a program without its window runs on and can be
        // read like a headless one.
        state.backend = createBackend(HEADLESS_BACKEND);
        state.backend->open(settingsFor(*this, state));
        state.current = HEADLESS_BACKEND;
        state.fallback = true;
        return -1;
    }
    state.backend = std::move(backend);
    // A line set before start-up was only stored, since there was no back end to take it; it is
    // passed on here.
    state.backend->setPartingLine(state.partingLine);
    state.current = kind;
    if (!state.backend->hasFont()) {
        log.logMessage("DisplayManager::startUp(): Failed to load font.");
        return -1;
    }
    setStarted(true);
    return 0;
}

// Closes the headless fallback as well. With no back end it returns at once, which keeps a parting
// line set ahead of the first start-up.
void DisplayManager::shutDown() {
    DisplayState& state = displayState();
    if (!state.backend)
        return;
    closeBackend(state);
    // Shown by that close: the next start-up begins without one.
    state.partingLine.clear();
    state.current = DEFAULT_BACKEND;
    setStarted(false);
}

// The recorder comes first and gets the world position, so it also hears of cells that are off the
// screen or drawn with no back end. The fallback still takes the cell into its frame, yet the call
// returns -1 to tell the caller that no real display shows it.
int DisplayManager::drawChar(Vec2 worldPosition, char character, int color) {
    DisplayState& state = displayState();
    if (state.recordCell)
        state.recordCell(state.recorder, DrawnCell{worldPosition, character, color});
    if (!state.backend)
        return -1;
    const float x = worldPosition.getX() - state.viewOrigin.getX();
    const float y = worldPosition.getY() - state.viewOrigin.getY();
    // A cell outside the margin is dropped without an error; the return value speaks of the back
    // end, not of whether the cell can be seen.
    if (mayShow(x, y, state.frame))
        state.frame.add(x, y, character, color);
    return state.fallback ? -1 : 0;
}

int DisplayManager::drawString(Vec2 worldPosition, const std::string& text, int color) {
    DisplayState& state = displayState();
    // The cap is the largest 32-bit int, so the cast cannot overflow however long the text is.
    const int length = static_cast<int>(std::min<std::size_t>(text.size(), 2147483647u));
    int first = 0;
    int last = length;
    // Without a recorder, which sees every call, only the characters that may show are drawn.
    if (!state.recordCell) {
        if (!state.backend)
            return -1;
        // Finds the range of characters that mayShow would accept, first included and last
        // excluded. With 80 columns and a start of -5.5, lowest is floor(3.5) + 1 = 4 and highest
        // is ceil(87.5) = 88: character 4 sits at -1.5 and character 87 at 81.5, both inside,
        // while 3 and 88 fall outside. Doubles keep the sums from rounding as floats would for a
        // distant start.
        const double start = static_cast<double>(worldPosition.getX()) - state.viewOrigin.getX();
        const double lowest = std::floor(-OFF_SCREEN_MARGIN - start) + 1;
        const double highest = std::ceil(static_cast<double>(state.frame.getColumns()) + OFF_SCREEN_MARGIN - start);
        // The test is negated so that a NaN start, which fails both comparisons, returns here. It
        // also guards the casts below: a bound is converted to int only when it lies between 0 and
        // length.
        if (!(lowest < length && highest > 0))
            return state.fallback ? -1 : 0;
        first = lowest > 0 ? static_cast<int>(lowest) : 0;
        last = highest < length ? static_cast<int>(highest) : length;
    }
    // Only the columns were narrowed above; the row is left to drawChar, which tests it for each
    // character.
    for (int i = first; i < last; ++i)
        drawChar(Vec2(worldPosition.getX() + static_cast<float>(i), worldPosition.getY()),
                 text[static_cast<std::size_t>(i)], color);
    return state.backend && !state.fallback ? 0 : -1;
}

void DisplayManager::presentFrame() {
    DisplayState& state = displayState();
    if (!state.backend) {
        state.frame.clear();
        return;
    }
    state.backend->present(state.frame);
    // Swapping avoids copying the cells: the frame just shown becomes the presented one, and the
    // older frame's object is emptied and drawn into next.
    std::swap(state.frame, state.presented);
    state.frame.clear();
    state.presentedGridCurrent = false;
}

// The grid is resolved at the first read after a presentFrame, and later reads of the same frame
// reuse it. The position in the result is the screen cell asked for, not a world position.
DrawnCell DisplayManager::getPresentedCell(int column, int row) const {
    DisplayState& state = displayState();
    if (!state.presentedGridCurrent) {
        state.presentedGrid.resolve(state.presented);
        state.presentedGridCurrent = true;
    }
    const CellGrid::Entry entry = state.presentedGrid.at(column, row);
    return DrawnCell{Vec2(static_cast<float>(column), static_cast<float>(row)), entry.character, entry.color};
}

void DisplayManager::setViewOrigin(Vec2 origin) { displayState().viewOrigin = origin; }
Vec2 DisplayManager::getViewOrigin() const { return displayState().viewOrigin; }

unsigned int DisplayManager::getCharacterSize() const { return displayCells().getCharacterSize(); }

int DisplayManager::getColumns() const { return WINDOW_COLUMNS; }
int DisplayManager::getRows() const { return WINDOW_ROWS; }
int DisplayManager::getWidthPixels() const { return WINDOW_WIDTH_PIXELS; }
int DisplayManager::getHeightPixels() const { return WINDOW_HEIGHT_PIXELS; }

// The static_cast checks nothing at run time: a back end's getNativeWindow has to give an
// sf::RenderWindow or null.
sf::RenderWindow* DisplayManager::getWindow() const {
    const DisplayState& state = displayState();
    return state.backend ? static_cast<sf::RenderWindow*>(state.backend->getNativeWindow()) : nullptr;
}

// Stored first, so the title reaches an open back end now and a later one through settingsFor.
void DisplayManager::setWindowTitle(const std::string& title) {
    DisplayState& state = displayState();
    state.windowTitle = title;
    if (state.backend)
        state.backend->setTitle(state.windowTitle.c_str());
}

void DisplayManager::setPartingLine(const std::string& line) {
    DisplayState& state = displayState();
    state.partingLine = line;
    if (state.backend)
        state.backend->setPartingLine(state.partingLine);
}

const std::string& DisplayManager::getPartingLine() const { return displayState().partingLine; }

const std::string& DisplayManager::getOpenFailure() const { return openFailure(); }
const std::string& DisplayManager::getDisplayLoss() const { return displayLoss(); }
const std::string& DisplayManager::getWindowTitle() const { return displayState().windowTitle; }

// Only the request changes. A back end that is already open stays, and the next startUp that opens
// one reads the new value.
void DisplayManager::setBackend(BackendKind backend) { displayState().requested = backend; }

// While a back end is held this is the kind in use, so after a failed desktop start it gives
// HEADLESS_BACKEND; otherwise it is the request, which may still be DEFAULT_BACKEND.
BackendKind DisplayManager::getBackend() const {
    const DisplayState& state = displayState();
    return state.backend ? state.current : state.requested;
}

// A null sink drops the recorder pointer too, so no stale one is kept. It also lets drawString go
// back to skipping characters that cannot show.
void DisplayManager::setCellSink(void* cells, CellSink sink) {
    DisplayState& state = displayState();
    state.recorder = sink ? cells : nullptr;
    state.recordCell = sink;
}

bool DisplayManager::isRecordingCells() const { return displayState().recordCell != nullptr; }

// Fullscreen and the font file are read when startUp opens a back end; setting them on an open
// display changes nothing until then.
void DisplayManager::setFullscreen(bool fullscreen) { displayState().fullscreen = fullscreen; }
bool DisplayManager::isFullscreen() const { return displayState().fullscreen; }
void DisplayManager::setFontFile(const std::string& fileName) { displayState().fontFile = fileName; }
const std::string& DisplayManager::getFontFile() const { return displayState().fontFile; }

bool DisplayManager::hasFont() const {
    const DisplayState& state = displayState();
    return state.backend && !state.fallback && state.backend->hasFont();
}

float cellWidth() { return displayCells().getWidth(); }
float cellHeight() { return displayCells().getHeight(); }

} // namespace mv
