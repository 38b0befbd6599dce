#ifndef MORVANE_BACKEND_DESKTOP_SOFTWARE_SHAREDIMAGE_H
#define MORVANE_BACKEND_DESKTOP_SOFTWARE_SHAREDIMAGE_H

#include "backend/desktop/software/CellCanvas.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// Xlib's own names for a connection and a graphics context, declared here so that its macros stay
// out of this header.
struct _XDisplay;
struct _XGC;

namespace mv {

// Pictures in memory shared with the X server (MIT-SHM), put straight on a window: the server
// copies the pixels into the window, with no OpenGL and no copy through the connection. Two
// pictures take turns, so that the next frame is composed while the server reads the last one.
class SharedImage {
public:
    SharedImage();
    ~SharedImage();
    SharedImage(const SharedImage&) = delete;
    SharedImage& operator=(const SharedImage&) = delete;

    // Pictures of the given size for the window, whose OpenGL context is current. -1, with one
    // log line, where the server has no MIT-SHM, cannot reach this process's memory (a server on
    // another machine), or the window's pixels are not 8-bit red, green and blue in 32-bit words.
    int open(unsigned long window, unsigned int width, unsigned int height);
    void close();
    bool isOpen() const;

    // Where the channels lie in a picture's pixels, and the pixels from one row to the next.
    CellCanvas::Layout getLayout() const;
    std::size_t getRowPixels() const;

    // The picture to compose the next frame on, once the server has read all it held before;
    // the same one until it is put.
    int beginPicture();
    std::uint32_t* getPixels(int picture) const;
    // The picture begun last.
    int getCurrentPicture() const;
    // Puts the rows [firstRow, endRow) of the picture begun last on the window, the picture's
    // top-left corner at (left, top) and black from it to the window's edges, and returns
    // without waiting for the server. The window must already show the other rows as the
    // picture holds them.
    void put(int left, int top, unsigned int windowWidth, unsigned int windowHeight, int firstRow, int endRow);
    // Waits until the server has put every picture.
    void waitUntilPut();
    // The same, before something else draws on the window: the last picture put is then no
    // longer what the window shows.
    void finish();
    // Puts the picture shown last again if the window lost part of it since the last call.
    void repaintExposed();

private:
    struct Picture;
    static constexpr int PICTURES = 2;

    void sendPut(int picture, int firstRow, int endRow);
    // Handles the events waiting on the connection; with wait, blocks until one more arrives.
    void handleEvents(bool wait);

    _XDisplay* m_display;
    // The window library's own connection: what it asks of the server (a new title, say) waits
    // there until flushed, which a swap of OpenGL's buffers would do and a put does instead.
    _XDisplay* m_libraryConnection;
    unsigned long m_window;
    _XGC* m_context;
    unsigned int m_width;
    unsigned int m_height;
    CellCanvas::Layout m_layout;
    std::size_t m_rowPixels;
    int m_completionEvent;
    std::unique_ptr<Picture> m_pictures[PICTURES];
    int m_current;
    // The picture the window shows, or -1, and where it lies there.
    int m_shown;
    int m_left;
    int m_top;
    unsigned int m_windowWidth;
    unsigned int m_windowHeight;
    bool m_exposed;
};

} // namespace mv

#endif
