/*
 * Stands in for the shared picture on Windows, where open always fails and the other methods do
 * nothing or return fixed or initial values. SharedImageRenderer's constructor stops at that
 * failure, before it asks for pixels or sets up canvases.
 */
#include "backend/desktop/software/SharedImage.h"

#include <morvane/core/LogManager.h>

namespace mv {

// Windows has no picture in memory shared with the system's compositor that a window can be
// given: every frame goes through OpenGL.
struct SharedImage::Picture {};

SharedImage::SharedImage()
    : m_display(nullptr), m_libraryConnection(nullptr), m_window(0), m_context(nullptr), m_width(0), m_height(0),
      m_layout(), m_rowPixels(0), m_completionEvent(0), m_pictures(), m_current(0), m_shown(-1), m_left(0), m_top(0),
      m_windowWidth(0), m_windowHeight(0), m_exposed(false) {}

// Defined here, where Picture is complete, because the unique_ptr members need the whole type to
// delete it.
SharedImage::~SharedImage() = default;

// Logs on each call and changes no state, so isOpen can answer false without looking at a member.
int SharedImage::open(unsigned long, unsigned int, unsigned int) {
    LogManager::getInstance().logMessage(
        "SharedImage::open(): Windows shares no picture memory with a window; composed frames go through OpenGL.");
    return -1;
}

void SharedImage::close() {}
bool SharedImage::isOpen() const { return false; }
CellCanvas::Layout SharedImage::getLayout() const { return m_layout; }
std::size_t SharedImage::getRowPixels() const { return m_rowPixels; }
int SharedImage::beginPicture() { return -1; }
std::uint32_t* SharedImage::getPixels(int) const { return nullptr; }
int SharedImage::getCurrentPicture() const { return m_current; }
void SharedImage::put(int, int, unsigned int, unsigned int, int, int) {}
void SharedImage::waitUntilPut() {}
void SharedImage::finish() {}
void SharedImage::repaintExposed() {}
void SharedImage::sendPut(int, int, int) {}
void SharedImage::handleEvents(bool) {}

} // namespace mv
