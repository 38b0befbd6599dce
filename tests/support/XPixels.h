#ifndef MORVANE_TESTS_X_PIXELS_H
#define MORVANE_TESTS_X_PIXELS_H

#include <SFML/Graphics/Image.hpp>

#include <X11/Xlib.h>

namespace xpixels {

// What the X server shows of a drawable, as an image; empty when it cannot be read.
sf::Image capture(Display* display, Drawable drawable, unsigned int width, unsigned int height);

// What a window manager sends when the close button of a window is used.
bool requestClose(Display* display, Window window);

} // namespace xpixels

#endif
