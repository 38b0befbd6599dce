#ifndef MORVANE_BACKEND_BACKENDSETTINGS_H
#define MORVANE_BACKEND_BACKENDSETTINGS_H

#include <morvane/core/Constants.h>

namespace mv {

// What the display asks of a back end when it opens it.
struct BackendSettings {
    // The picture the engine draws, in logical pixels and in cells.
    int widthPixels = WINDOW_WIDTH_PIXELS;
    int heightPixels = WINDOW_HEIGHT_PIXELS;
    int columns = WINDOW_COLUMNS;
    int rows = WINDOW_ROWS;
    // UTF-8.
    const char* title = "Morvane";
    // A file to load; when null or unreadable the engine's own font is used.
    const char* fontFile = nullptr;
    // Cover the whole screen instead of a window fitted to the desktop.
    bool fullscreen = false;
};

} // namespace mv

#endif
