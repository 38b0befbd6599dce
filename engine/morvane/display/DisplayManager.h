#ifndef MORVANE_DISPLAYMANAGER_H
#define MORVANE_DISPLAYMANAGER_H

#include <morvane/core/Manager.h>
#include <morvane/core/Vec2.h>
#include <morvane/display/CellBatch.h>
#include <morvane/display/DrawnCell.h>
#include <morvane/display/Letterbox.h>

#include <SFML/Graphics.hpp>

#include <memory>
#include <string>
#include <vector>

namespace mv {

constexpr int WINDOW_WIDTH_PIXELS = 1920;
constexpr int WINDOW_HEIGHT_PIXELS = 1080;
constexpr int WINDOW_COLUMNS = 160;
constexpr int WINDOW_ROWS = 48;

// How drawChar reaches the screen. BATCHED collects the frame's cells and draws them in one call
// from presentFrame; PER_CELL draws a rectangle and a text object at once for every cell, the
// plain way, kept as the reference the batch is checked against.
enum DrawMode {
    BATCHED = 0,
    PER_CELL = 1,
};

// Owns the window and paints the world as a grid of coloured characters.
class DisplayManager : public Manager {
public:
    static DisplayManager& getInstance();
    ~DisplayManager() override;

    // Opens the window and loads the font; -1 when either fails (the window stays open without
    // the font). Without an X display the window is not attempted. The world is drawn in logical
    // pixels (getWidthPixels x getHeightPixels); where those do not fit the desktop's usable
    // area, the window is the largest of their aspect that does and shows them scaled.
    int startUp() override;
    void shutDown() override;

    // Paints one cell at a world position: a black background, then the bold character.
    // Returns -1 when there is no window.
    int drawChar(Vec2 worldPosition, char character, int color);
    // Paints the text one cell a character, left to right from the world position, in one colour
    // (a HUD line, a label, a score). Returns -1 when there is no window.
    int drawString(Vec2 worldPosition, const std::string& text, int color);
    // Shows what was drawn since the last call, then clears to black.
    void presentFrame();

    // A pixel of the window as a logical pixel of the picture it shows.
    sf::Vector2f windowToLogical(int x, int y) const;
    // Shows the picture scaled into the window's present size, black bars where aspects differ.
    void fitViewToWindow();

    int getColumns() const;
    int getRows() const;
    int getWidthPixels() const;
    int getHeightPixels() const;
    sf::RenderWindow* getWindow() const;
    unsigned int getCharacterSize() const;
    // The title of the window; "Morvane" unless a game names itself. Set before startUp it names
    // the window when it opens; after, it renames the open window.
    void setWindowTitle(const std::string& title);
    const std::string& getWindowTitle() const;

    void setDrawMode(DrawMode mode);
    DrawMode getDrawMode() const;
    // How BATCHED frames reach the screen: the cheaper way for each frame unless one is asked for.
    void setBatchWay(BatchWay way);
    BatchWay getBatchWay() const;
    // Whether the window's OpenGL renders on the processor (Mesa's llvmpipe, say), where a
    // crowded frame is cheaper composed than drawn as quads.
    bool rendersInSoftware() const;
    // Draw calls issued for the last frame shown.
    int getDrawCallCount() const;
    // Quads collected for the last frame shown (BATCHED only).
    int getQuadCount() const;
    // Puts the cells drawn so far this frame into the back buffer without showing it, so that a
    // caller can read the frame; presentFrame does this itself.
    void flushCells();

    // Appends every later drawChar call to the list, window or not (null stops it). Lets tests
    // and tools see what objects draw without reading pixels.
    void setCellRecorder(std::vector<DrawnCell>* recorder);
    std::vector<DrawnCell>* getCellRecorder() const;

    // Whether the next start-up opens a window covering the whole screen (the picture scaled to
    // fit it, black bars where the aspects differ) instead of one fitted to the usable area.
    void setFullscreen(bool fullscreen);
    bool isFullscreen() const;

    // The font file the next start-up loads; FONT_FILE, in the working directory, by default.
    void setFontFile(const std::string& fileName);
    const std::string& getFontFile() const;
    // Whether the last start-up loaded the font.
    bool hasFont() const;

private:
    DisplayManager();

    sf::Font m_font;
    std::string m_fontFile;
    bool m_fontLoaded;
    bool m_fullscreen;
    std::unique_ptr<sf::RenderWindow> m_window;
    Letterbox m_letterbox;
    int m_widthPixels;
    int m_heightPixels;
    int m_columns;
    int m_rows;
    DrawMode m_drawMode;
    CellBatch m_batch;
    bool m_softwareRenderer;
    int m_pendingDrawCalls;
    int m_pendingQuads;
    int m_lastDrawCalls;
    int m_lastQuads;
    // Reused by the per-cell path so that it does not build objects per call.
    sf::Text m_text;
    sf::RectangleShape m_background;
    std::vector<DrawnCell>* m_recorder;
    std::string m_windowTitle;
};

// The size of one cell in pixels, from the display's window size and grid.
float cellWidth();
float cellHeight();

// The screen colour of a Color value; anything outside BLACK to WHITE is white.
sf::Color toScreenColor(int color);

} // namespace mv

#endif
