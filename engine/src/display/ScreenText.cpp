/*
 * Draws text placed by screen cell, by shifting it for its alignment and adding the view origin
 * that drawString takes off again.
 */
#include <morvane/display/DisplayManager.h>

#include <algorithm>
#include <string>

namespace mv {

int DisplayManager::drawScreenString(Vec2 screenPosition, const std::string& text, int color,
                                     TextAlignment alignment) {
    // Floats hold every whole number up to 2^24 exactly, hence the cap.
    const float length = static_cast<float>(std::min<std::size_t>(text.size(), 1u << 24));
    float shift = 0;
    // Five characters at column 10 cover columns 8 to 12 when centred and 6 to 10 when
    // right-aligned.
    if (alignment == ALIGN_CENTER)
        shift = static_cast<float>(static_cast<long>(length) / 2);
    else if (alignment == ALIGN_RIGHT && length > 0)
        shift = length - 1;
    return drawString(screenPosition + getViewOrigin() - Vec2(shift, 0), text, color);
}

} // namespace mv
