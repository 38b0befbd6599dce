#ifndef MORVANE_BACKEND_BACKEND_H
#define MORVANE_BACKEND_BACKEND_H

#include "backend/BackendSettings.h"
#include "backend/CellFrame.h"
#include "backend/InputEvent.h"

#include <string>

namespace mv {

// Where frames are shown and input comes from: a desktop window, a terminal, a web page, or
// nothing at all. The display chooses one at start-up and talks to it only through this.
class Backend {
public:
    virtual ~Backend();

    // "desktop", "headless", "terminal", "web".
    virtual const char* getName() const = 0;

    // 0 when the back end is ready for frames; -1, with one log line saying why, when not.
    virtual int open(const BackendSettings& settings) = 0;
    // Gives back what open took (the window, the terminal's modes); harmless when not open.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // Shows the frame in place of the last one; the back end clears to black first.
    virtual void present(const CellFrame& frame) = 0;
    // The next event waiting, oldest first; false when none is.
    virtual bool pollEvent(InputEvent& event) = 0;

    // Renames the window where there is one.
    virtual void setTitle(const char* title) { (void)title; }
    // Key repeat where the device has it: held keys repeat their press events.
    virtual void setKeyRepeat(bool repeat) { (void)repeat; }
    // The platform's own window object (the desktop's sf::RenderWindow), or null.
    virtual void* getNativeWindow() const { return nullptr; }
    // Whether the font the settings named could be used. Back ends that draw no glyphs of their
    // own have nothing to load.
    virtual bool hasFont() const { return true; }

    // A line for the player to read once the back end has closed (a game's result), shown by
    // close in the back end's own way: the terminal prints it under the shell's prompt, the page
    // puts it in its notice. "" (the default) leaves nothing.
    void setPartingLine(const std::string& line) { m_partingLine = line; }
    const std::string& getPartingLine() const { return m_partingLine; }

private:
    std::string m_partingLine;
};

} // namespace mv

#endif
