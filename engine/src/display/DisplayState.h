#ifndef MORVANE_DISPLAY_DISPLAYSTATE_H
#define MORVANE_DISPLAY_DISPLAYSTATE_H

#include <morvane/display/DisplayManager.h>

#include "backend/Backend.h"
#include "backend/CellFrame.h"
#include "backend/CellGrid.h"

#include <memory>
#include <string>

namespace mv {

// What the DisplayManager keeps: the frame being drawn, the last one presented, and the back end
// they go to.
struct DisplayState {
    DisplayState();
    DisplayState(const DisplayState&) = delete;
    DisplayState& operator=(const DisplayState&) = delete;

    CellFrame frame;
    CellFrame presented;
    // The presented frame as whole cells, worked out when first asked for.
    CellGrid presentedGrid;
    bool presentedGridCurrent;

    std::unique_ptr<Backend> backend;
    BackendKind requested;
    BackendKind current;
    // The chosen back end did not open: frames reach only the headless one put in its place.
    bool fallback;

    Vec2 viewOrigin;
    std::string fontFile;
    bool fullscreen;
    std::string windowTitle;
    std::string partingLine;

    void* recorder;
    void (*recordCell)(void* recorder, const DrawnCell& cell);
};

DisplayState& displayState();

// The back end frames go to, for the engine's other modules (input polls it); null before the
// display's start-up and after its shut-down.
Backend* openBackend();

} // namespace mv

#endif
