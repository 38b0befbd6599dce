/*
 * Shows a captioned number at one of nine places in the view and keeps it current from events.
 * setLocation turns the place into a position relative to the view's corner, and draw adds the
 * view's origin, so the text stays put as the view moves. handleEvent takes values only from view
 * events whose tag equals the caption, which is thus both label and address.
 */
#include <morvane/world/ViewObject.h>

#include <morvane/core/Color.h>
#include <morvane/core/Constants.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/world/EventView.h>
#include <morvane/world/WorldManager.h>

#include "core/Names.h"

#include <climits>
#include <string>

namespace mv {

namespace {

// A counter pushed past the int range stays at its end: a score that wrapped to the most
// negative number would be further from the truth than one stuck at the largest.
int saturatedSum(int value, int delta) {
    // The limit is moved to the other side so that the test itself cannot overflow: with value
    // INT_MAX - 3 and delta 5, value exceeds INT_MAX - 5 and INT_MAX comes back.
    if (delta > 0 && value > INT_MAX - delta)
        return INT_MAX;
    if (delta < 0 && value < INT_MIN - delta)
        return INT_MIN;
    return value + delta;
}

} // namespace

ViewObject::ViewObject() : m_caption(emptyName()), m_value(0), m_padded(true), m_color(WHITE), m_location(TOP_CENTER) {
    setType("ViewObject");
    setCollisionMode(INTANGIBLE);
    setLayer(LAST_LAYER);
    setLocation(TOP_CENTER);
}

ViewObject::~ViewObject() = default;

bool ViewObject::isHud() const { return true; }
void ViewObject::setCaption(std::string caption) { m_caption = internName(caption); }
std::string ViewObject::getCaption() const { return *m_caption; }
void ViewObject::setValue(int value) { m_value = value; }
int ViewObject::getValue() const { return m_value; }
void ViewObject::setColor(int color) { m_color = color; }
int ViewObject::getColor() const { return m_color; }
ViewLocation ViewObject::getLocation() const { return m_location; }
bool ViewObject::isPadded() const { return m_padded; }

// Reads the view's size at the call, so a later change of size has no effect until this runs
// again. In a view 60 wide the columns centre on 10, 30 and 50.
void ViewObject::setLocation(ViewLocation location) {
    m_location = location;
    const Rect view = WorldManager::getInstance().getViewRect();
    const float width = view.getWidth();
    const float height = view.getHeight();
    const float topRow = m_padded ? 1.0f : 0.0f;
    float x = 0;
    float y = 0;
    switch (location) {
        case TOP_LEFT: x = width * 1 / 6; y = topRow; break;
        case TOP_CENTER: x = width * 3 / 6; y = topRow; break;
        case TOP_RIGHT: x = width * 5 / 6; y = topRow; break;
        case MIDDLE_LEFT: x = width * 1 / 6; y = height * 0.5f; break;
        case MIDDLE_CENTER: x = width * 3 / 6; y = height * 0.5f; break;
        case MIDDLE_RIGHT: x = width * 5 / 6; y = height * 0.5f; break;
        // Padding does not shift the bottom row: a view 24 high gives 22 either way.
        case BOTTOM_LEFT: x = width * 1 / 6; y = height - 2; break;
        case BOTTOM_CENTER: x = width * 3 / 6; y = height - 2; break;
        case BOTTOM_RIGHT: x = width * 5 / 6; y = height - 2; break;
    }
    setPosition(Vec2(x, y));
}

void ViewObject::setPadded(bool padded) {
    if (padded == m_padded)
        return;
    m_padded = padded;
    // The top row depends on padding, so the position is worked out anew; one set by hand is lost.
    setLocation(m_location);
}

int ViewObject::handleEvent(const Event* event) {
    if (event->getType() != VIEW_EVENT_TYPE)
        return 0;
    const EventView* view = static_cast<const EventView*>(event);
    if (view->getTag() != *m_caption)
        return 0;
    m_value = view->isDelta() ? saturatedSum(m_value, view->getValue()) : view->getValue();
    return 1;
}

std::string ViewObject::getDisplayText() const {
    const std::string number = std::to_string(m_value);
    return m_padded ? " " + *m_caption + " " + number + " " : *m_caption + " " + number;
}

int ViewObject::draw() {
    const std::string text = getDisplayText();
    const Vec2 corner = DisplayManager::getInstance().getViewOrigin();
    // Halved as an integer, so the text is shifted by whole characters: nine of them give 4.
    const float half = static_cast<float>(static_cast<int>(text.size()) / 2);
    // Every character is drawn, window or not, so that what records the frame sees the whole line.
    DisplayManager::getInstance().drawString(corner + getPosition() + Vec2(-half, 0), text, m_color);
    return 0;
}

} // namespace mv
