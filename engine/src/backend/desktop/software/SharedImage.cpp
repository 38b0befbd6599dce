/*
 * Opens a connection to the X server of its own and makes two shared memory images that the server
 * copies onto a window. beginPicture waits until the current picture is free, the caller writes
 * its pixels, and put sends rows of it and turns to the other one. A per-picture count of
 * unanswered puts ties this together: sendPut raises it, and handleEvents lowers it as completion
 * events arrive. The placement kept by the last put lets repaintExposed send the same picture
 * again. Apart from open, close and the plain getters, the methods need an open image.
 */
#include "backend/desktop/software/SharedImage.h"

#include "backend/desktop/DisplayServer.h"
#include "backend/desktop/XErrors.h"

#include <morvane/core/LogManager.h>

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace mv {

struct SharedImage::Picture {
    XShmSegmentInfo segment{};
    XImage* image = nullptr;
    // True only once the server has confirmed the attachment, so that destroy asks for a detach
    // only where there is something to detach.
    bool attached = false;
    // Puts the server has not finished reading yet.
    int pending = 0;
};

namespace {

// Xlib reports a failed request through one process-wide handler whose default ends the
// process; a server that cannot reach our memory refuses the attachment that way.
bool attachRefused = false;

// Only notes the refusal for makePicture to look at after its XSync; Xlib ignores the value
// returned.
int noteAttachRefused(Display*, XErrorEvent*) {
    attachRefused = true;
    return 0;
}

// The bit a channel's byte starts at, or -1 when the mask is not one whole byte of the low three.
int byteShift(unsigned long mask) {
    // A mask of 0xFF0000 gives 16 and 0xFF gives 0, while a ten-bit mask such as 0x3FF matches no
    // step and falls through to -1.
    for (int shift = 0; shift <= 16; shift += 8)
        if (mask == 0xFFul << shift)
            return shift;
    return -1;
}

// Takes a picture made only in part, since makePicture can stop at any step: each resource is
// tested before it is released, and the fields are reset so that a second call does nothing.
void destroy(Display* display, XShmSegmentInfo& segment, XImage*& image, bool& attached) {
    if (attached)
        XShmDetach(display, &segment);
    attached = false;
    if (image) {
        // The pixels are the shared memory, which is not Xlib's to free.
        image->data = nullptr;
        XDestroyImage(image);
        image = nullptr;
    }
    // shmat reports failure as the address -1, not as null, so both have to be ruled out before
    // detaching.
    if (segment.shmaddr && segment.shmaddr != reinterpret_cast<char*>(-1))
        shmdt(segment.shmaddr);
    if (segment.shmid >= 0)
        shmctl(segment.shmid, IPC_RMID, nullptr);
    segment = XShmSegmentInfo{};
    segment.shmid = -1;
}

// Why a picture cannot be made for the window's visual, or null when it can.
const char* makePicture(Display* display, const XWindowAttributes& window, unsigned int width, unsigned int height,
                        XShmSegmentInfo& segment, XImage*& image, bool& attached, CellCanvas::Layout& layout) {
    segment = XShmSegmentInfo{};
    // Zero is a valid segment id, so -1 has to stand for none.
    segment.shmid = -1;
    // The image has no pixels yet; it is made first because its bytes_per_line decides how large
    // the segment must be. At 2560 bytes a row and 480 rows, that is 1228800 bytes.
    image = XShmCreateImage(display, window.visual, static_cast<unsigned int>(window.depth), ZPixmap, nullptr,
                            &segment, width, height);
    if (!image)
        return "the display server makes no shared image for the window";
    const int red = byteShift(image->red_mask);
    const int green = byteShift(image->green_mask);
    const int blue = byteShift(image->blue_mask);
    if (image->bits_per_pixel != 32 || image->byte_order != LSBFirst || red < 0 || green < 0 || blue < 0)
        return "the window's pixels are not 8-bit red, green and blue in 32-bit words";
    layout = CellCanvas::Layout{red, green, blue};
    segment.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * height, IPC_CREAT | 0600);
    if (segment.shmid < 0)
        return "no shared memory for the picture";
    segment.shmaddr = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    if (segment.shmaddr == reinterpret_cast<char*>(-1))
        return "no shared memory for the picture";
    image->data = segment.shmaddr;
    // The server only reads the pixels, so it is asked to attach without write access.
    segment.readOnly = True;
    // Errors of requests sent earlier arrive here, while the previous handler is still in place,
    // and so are not mistaken for a refused attachment.
    XSync(display, False);
    attachRefused = false;
    int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(noteAttachRefused);
    attached = XShmAttach(display, &segment) != 0;
    // XShmAttach only queues the request; this round trip brings a refusal back before the
    // previous handler returns.
    XSync(display, False);
    XSetErrorHandler(previous);
    if (!attached || attachRefused) {
        attached = false;
        return "the display server cannot reach this process's memory";
    }
    // Gone once both sides let go of it, even if the process ends without closing.
    shmctl(segment.shmid, IPC_RMID, nullptr);
    // The segment is already marked for removal, so destroy must not remove the id again; the
    // memory itself stays usable through the existing attachments.
    segment.shmid = -1;
    return nullptr;
}

} // namespace

SharedImage::SharedImage()
    : m_display(nullptr),
      m_libraryConnection(nullptr),
      m_window(0),
      m_context(nullptr),
      m_width(0),
      m_height(0),
      m_layout(CellCanvas::RGBA),
      m_rowPixels(0),
      m_completionEvent(0),
      m_pictures(),
      m_current(0),
      m_shown(-1),
      m_left(0),
      m_top(0),
      m_windowWidth(0),
      m_windowHeight(0),
      m_exposed(false) {}

SharedImage::~SharedImage() { close(); }

// Collects the first failure and skips the steps that depend on success, so that one exit logs it
// and cleans up. Any image already open is closed first.
int SharedImage::open(unsigned long window, unsigned int width, unsigned int height) {
    close();
    Display* display = connectToDisplayServer();
    const char* failure = display ? nullptr : "no connection to the display server";
    XWindowAttributes attributes{};
    if (!failure && !XShmQueryExtension(display))
        failure = "the display server has no MIT-SHM";
    if (!failure && !XGetWindowAttributes(display, window, &attributes))
        failure = "the window cannot be looked at";
    if (!failure && attributes.visual->c_class != TrueColor)
        failure = "the window's pixels are not true colour";
    // Set before the pictures are made, because close returns at once without a display and would
    // leave a half-made picture behind.
    m_display = display;
    surviveLostConnection(display);
    for (std::unique_ptr<Picture>& picture : m_pictures) {
        picture.reset(new Picture());
        // Keeps destroy from removing segment 0 for a picture that makePicture never reached after
        // an earlier failure.
        picture->segment.shmid = -1;
        if (!failure)
            failure = makePicture(display, attributes, width, height, picture->segment, picture->image,
                                  picture->attached, m_layout);
    }
    if (failure) {
        LogManager::getInstance().logMessage("SharedImage::open(): %s; composed frames go through OpenGL.", failure);
        close();
        return -1;
    }
    m_libraryConnection = glXGetCurrentDisplay();
    m_window = window;
    m_width = width;
    m_height = height;
    // Counted in pixels rather than bytes: 2560 bytes a row is 640 pixels. Both pictures have the
    // same width and visual, so the first one answers for both.
    m_rowPixels = static_cast<std::size_t>(m_pictures[0]->image->bytes_per_line) / sizeof(std::uint32_t);
    // The server hands out extension event numbers when it runs, so the completion event's number
    // has to be worked out for each connection.
    m_completionEvent = XShmGetEventBase(display) + ShmCompletion;
    m_context = XCreateGC(display, window, 0, nullptr);
    XSetGraphicsExposures(display, m_context, False);
    // Opaque black, whether the window's pixels keep an alpha channel or not.
    XSetForeground(display, m_context, attributes.depth == 32 ? 0xFF000000ul : 0ul);
    // Our own connection's interest in the window; the window library's stays as it was.
    XSelectInput(display, window, ExposureMask);
    m_current = 0;
    m_shown = -1;
    m_exposed = false;
    return 0;
}

// The connection goes last, since detaching the segments and freeing the graphics context still
// need it. Calling this when nothing is open does nothing.
void SharedImage::close() {
    if (!m_display)
        return;
    // Once the server has answered, it has read every picture put.
    XSync(m_display, False);
    for (std::unique_ptr<Picture>& picture : m_pictures)
        if (picture) {
            destroy(m_display, picture->segment, picture->image, picture->attached);
            picture.reset();
        }
    if (m_context)
        XFreeGC(m_display, m_context);
    m_context = nullptr;
    XSync(m_display, False);
    disconnectFromDisplayServer(m_display);
    m_display = nullptr;
    m_libraryConnection = nullptr;
    m_window = 0;
    m_shown = -1;
}

bool SharedImage::isOpen() const { return m_display != nullptr; }
CellCanvas::Layout SharedImage::getLayout() const { return m_layout; }
std::size_t SharedImage::getRowPixels() const { return m_rowPixels; }
int SharedImage::getCurrentPicture() const { return m_current; }

std::uint32_t* SharedImage::getPixels(int picture) const {
    return reinterpret_cast<std::uint32_t*>(m_pictures[picture]->image->data);
}

// Waits only for the picture about to be overwritten; the other may still be pending. A lost
// connection sets the counts to zero, which ends the loop too.
int SharedImage::beginPicture() {
    while (m_pictures[m_current]->pending > 0)
        handleEvents(true);
    return m_current;
}

// Blackens the four borders without touching the picture's area. For an 800x600 picture at (100,
// 50) in a 1000x700 window, the left and right strips are 100 wide and full height, and the top
// and bottom ones are 800 wide and 50 high.
void SharedImage::sendPut(int picture, int firstRow, int endRow) {
    const int right = m_left + static_cast<int>(m_width);
    const int bottom = m_top + static_cast<int>(m_height);
    const int windowWidth = static_cast<int>(m_windowWidth);
    const int windowHeight = static_cast<int>(m_windowHeight);
    if (m_left > 0)
        XFillRectangle(m_display, m_window, m_context, 0, 0, static_cast<unsigned int>(m_left), m_windowHeight);
    if (right < windowWidth)
        XFillRectangle(m_display, m_window, m_context, right, 0, static_cast<unsigned int>(windowWidth - right),
                       m_windowHeight);
    if (m_top > 0)
        XFillRectangle(m_display, m_window, m_context, m_left, 0, m_width, static_cast<unsigned int>(m_top));
    if (bottom < windowHeight)
        XFillRectangle(m_display, m_window, m_context, m_left, bottom, m_width,
                       static_cast<unsigned int>(windowHeight - bottom));
    // An empty range sends no put and so brings no completion event; counting it would leave
    // beginPicture waiting forever.
    if (firstRow < endRow) {
        Picture& put = *m_pictures[picture];
        XShmPutImage(m_display, m_window, m_context, put.image, 0, firstRow, m_left, m_top + firstRow, m_width,
                     static_cast<unsigned int>(endRow - firstRow), True);
        // A count rather than a flag, because repaintExposed may send the same picture again
        // before its first put is answered.
        ++put.pending;
    }
    XFlush(m_display);
    if (m_libraryConnection)
        XFlush(m_libraryConnection);
    m_shown = picture;
}

void SharedImage::put(int left, int top, unsigned int windowWidth, unsigned int windowHeight, int firstRow,
                      int endRow) {
    m_left = left;
    m_top = top;
    m_windowWidth = windowWidth;
    m_windowHeight = windowHeight;
    sendPut(m_current, firstRow, endRow);
    // The picture just put is now m_shown and the other is composed next, so a repaint never sends
    // a half-composed one.
    m_current = (m_current + 1) % PICTURES;
}

void SharedImage::waitUntilPut() {
    for (const std::unique_ptr<Picture>& picture : m_pictures)
        while (picture->pending > 0)
            handleEvents(true);
}

void SharedImage::finish() {
    waitUntilPut();
    m_shown = -1;
}

// Exposures noted while another method waited for completions count here as well. Any number of
// them leads to one put of all rows, and the flag is cleared even when no picture is shown.
void SharedImage::repaintExposed() {
    handleEvents(false);
    if (m_exposed && m_shown >= 0)
        sendPut(m_shown, 0, static_cast<int>(m_height));
    m_exposed = false;
}

void SharedImage::handleEvents(bool wait) {
    for (;;) {
        // A lost connection completes nothing more: what was put is as shown as it will be.
        if (isDisplayLost()) {
            for (const std::unique_ptr<Picture>& picture : m_pictures)
                if (picture)
                    picture->pending = 0;
            return;
        }
        // XPending first, since XNextEvent with nothing queued reads from the server, and reads
        // past the end of its queue when the connection is lost meanwhile.
        if (XPending(m_display) == 0) {
            if (!wait)
                return;
            // Sleeps without a time limit. XPending has already flushed our requests, so the
            // server has what it must answer; the result of poll is not needed, since the loop
            // checks the connection and queue again.
            pollfd readable{ConnectionNumber(m_display), POLLIN, 0};
            poll(&readable, 1, -1);
            continue;
        }
        // One event is enough to end the wait; the rest of the queue is still drained before
        // returning.
        wait = false;
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type == m_completionEvent) {
            const XShmCompletionEvent& done = reinterpret_cast<const XShmCompletionEvent&>(event);
            // The segment id tells which picture the server has finished reading.
            for (const std::unique_ptr<Picture>& picture : m_pictures)
                if (picture->segment.shmseg == done.shmseg && picture->pending > 0)
                    --picture->pending;
        } else if (event.type == Expose) {
            m_exposed = true;
        }
    }
}

} // namespace mv
