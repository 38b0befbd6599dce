// SFML's headers before Xlib's, whose macros (None, Status, ...) clash with SFML's names.
#include "backend/desktop/SfmlCompat.h"

#include "XPixels.h"

#include <X11/Xutil.h>

#include <cstdint>

namespace xpixels {

namespace {

// Shifts the mask and pixel down until the mask starts at bit 0, then scales to 0..255. With mask
// 0xF800, eleven shifts leave 0x1F, so 31 becomes 255 and 16 becomes 131.
std::uint8_t channel(unsigned long pixel, unsigned long mask) {
    // An empty mask has no set bit to stop the loop below.
    if (!mask)
        return 0;
    while (!(mask & 1)) {
        mask >>= 1;
        pixel >>= 1;
    }
    return static_cast<std::uint8_t>((pixel & mask) * 255 / mask);
}

} // namespace

sf::Image capture(Display* display, Drawable drawable, unsigned int width, unsigned int height) {
    sf::Image image;
    if (!display || width == 0 || height == 0)
        return image;
    XImage* pixels = XGetImage(display, drawable, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!pixels)
        return image;
    // The image needs its size before setPixel can write into it.
    mv::sfml::resize(image, sf::Vector2u(width, height));
    for (unsigned int y = 0; y < height; ++y)
        for (unsigned int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(pixels, static_cast<int>(x), static_cast<int>(y));
            mv::sfml::setPixel(image, sf::Vector2u(x, y),
                               sf::Color(channel(pixel, pixels->red_mask), channel(pixel, pixels->green_mask),
                                         channel(pixel, pixels->blue_mask)));
        }
    // The XImage belongs to this function once XGetImage has returned it.
    XDestroyImage(pixels);
    return image;
}

// Asks the window's program to close it, which that program may answer as it likes; true means
// only that the event was sent.
bool requestClose(Display* display, Window window) {
    if (!display)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    // Nothing else here pushes the request out of Xlib's buffer.
    XFlush(display);
    return sent != 0;
}

} // namespace xpixels
