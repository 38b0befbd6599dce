#ifndef MORVANE_DISPLAYMANAGER_H
#define MORVANE_DISPLAYMANAGER_H

#include <morvane/core/Constants.h>
#include <morvane/core/Manager.h>
#include <morvane/core/Vec2.h>
#include <morvane/display/DrawnCell.h>

#include <cstddef>
#include <string>

namespace sf {
class RenderWindow;
}

namespace mv {

// Where frames go. DEFAULT_BACKEND takes MORVANE_BACKEND from the environment ("desktop",
// "headless", "terminal" or "web") when it is set, and otherwise the platform's own: the desktop
// window, or the page in a web build.
enum BackendKind {
    DEFAULT_BACKEND = -1,
    // A window on the desktop, fitted to the screen, its picture letterboxed.
    DESKTOP_BACKEND = 0,
    // No window: frames are kept for reading (getPresentedCell), input comes only from the
    // program. Also what the display falls back to when the chosen back end cannot open.
    HEADLESS_BACKEND = 1,
    // The terminal the program runs in.
    TERMINAL_BACKEND = 2,
    // The page the program runs in, in a web build.
    WEB_BACKEND = 3,
};

// Where a line of text stands against the position it is drawn at.
enum TextAlignment {
    // The first character at the position.
    ALIGN_LEFT = 0,
    // The middle character (of an even length, the one right of the middle) at the position, as
    // ViewObject centres its line.
    ALIGN_CENTER = 1,
    // The last character at the position.
    ALIGN_RIGHT = 2,
};

// Paints the world as a grid of coloured characters. Drawing calls add cells to the frame;
// presentFrame hands the frame to the back end chosen at start-up.
class DisplayManager : public Manager {
public:
    static DisplayManager& getInstance();
    ~DisplayManager() override;

    // Opens the back end and loads the font; -1 when either fails (the window stays open without
    // the font). When the back end cannot open, frames go to the headless one instead. The
    // world is drawn in logical pixels (getWidthPixels x getHeightPixels); where those do not
    // fit the desktop's usable area, the window is the largest of their aspect that does.
    int startUp() override;
    void shutDown() override;

    // Paints one cell at a world position: a black background, then the bold character.
    // Returns -1 when no back end is open, or when frames only reach the fallback.
    int drawChar(Vec2 worldPosition, char character, int color);
    // Paints the text one cell a character, left to right from the world position, in one colour
    // (a HUD line, a label, a score). Returns as drawChar does.
    int drawString(Vec2 worldPosition, const std::string& text, int color);
    // The same at a screen position (cells from the window's top-left corner, wherever the view
    // is: a score, a message), aligned on it.
    int drawScreenString(Vec2 screenPosition, const std::string& text, int color,
                         TextAlignment alignment = ALIGN_LEFT);
    // Shows the cells drawn since the last call in place of the last frame, on black.
    void presentFrame();

    // The last frame presented, as whole cells: the character and colour at a screen cell
    // (fractional positions rounded to the nearest; the last cell drawn there wins). An undrawn
    // cell, or one off the grid, is a space in BLACK.
    DrawnCell getPresentedCell(int column, int row) const;

    // Where the view's top-left corner is in the world; drawChar takes it off world positions.
    // The WorldManager sets it with the view.
    void setViewOrigin(Vec2 origin);
    Vec2 getViewOrigin() const;

    int getColumns() const;
    int getRows() const;
    int getWidthPixels() const;
    int getHeightPixels() const;
    // The desktop back end's window; null for any other back end, and before startUp.
    sf::RenderWindow* getWindow() const;
    unsigned int getCharacterSize() const;
    // The title of the window; "Morvane" unless a game names itself. Set before startUp it names
    // the window when it opens; after, it renames the open window.
    void setWindowTitle(const std::string& title);
    const std::string& getWindowTitle() const;
    // A line the player is left with when the back end closes, such as a game's result: the
    // terminal prints it once it has given the terminal back, the web page shows it in place of
    // the picture; the desktop window closes without it. "" (the default) leaves nothing. It
    // may be set at any time; the last one set is shown, once: shutDown forgets it.
    void setPartingLine(const std::string& line);
    const std::string& getPartingLine() const;

    // Why the chosen back end did not open at the last start-up, in words for the player, where
    // it can say more than the log's "Failed to create window." ("the X screen at DISPLAY=:1 has
    // 8-bit colour, and the window needs 16 bits or more"); empty when it opened or said no more.
    const std::string& getOpenFailure() const;
    // Why the window (or the terminal) went away while the game ran, in words for the player
    // ("the connection to the X server at DISPLAY=:1 was lost"); empty while it is there. The back
    // end then reports the window closed, so the frame loop ends as after a close; a program that
    // sees this saves what it keeps, as after a stop signal, and says why it ended.
    const std::string& getDisplayLoss() const;

    // The back end the next startUp opens. After startUp, getBackend tells the one frames go to.
    void setBackend(BackendKind backend);
    BackendKind getBackend() const;

    // Appends every later drawChar call, as it was asked for, to `cells` (any container with
    // push_back(const DrawnCell&), such as std::vector<DrawnCell>), back end or not; null stops
    // it. Lets tests and tools see what objects draw.
    template <class Cells>
    void setCellRecorder(Cells* cells) {
        setCellSink(cells, cells ? &appendCell<Cells> : nullptr);
    }
    void setCellRecorder(std::nullptr_t) { setCellSink(nullptr, nullptr); }
    bool isRecordingCells() const;

    // Whether the next start-up opens a window covering the whole screen (the picture scaled to
    // fit it, black bars where the aspects differ) instead of one fitted to the usable area.
    void setFullscreen(bool fullscreen);
    bool isFullscreen() const;

    // The font file the next start-up loads; FONT_FILE, in the working directory, by default.
    // An empty name means the engine's own font, which the library carries. A file that does
    // not load fails the start-up, and the text is drawn in the engine's own font meanwhile.
    void setFontFile(const std::string& fileName);
    const std::string& getFontFile() const;
    // Whether the last start-up loaded the font it was asked for.
    bool hasFont() const;

private:
    using CellSink = void (*)(void* cells, const DrawnCell& cell);

    template <class Cells>
    static void appendCell(void* cells, const DrawnCell& cell) {
        static_cast<Cells*>(cells)->push_back(cell);
    }

    DisplayManager();
    void setCellSink(void* cells, CellSink sink);
};

// The size of one cell in pixels, from the display's window size and grid.
float cellWidth();
float cellHeight();

} // namespace mv

#endif
