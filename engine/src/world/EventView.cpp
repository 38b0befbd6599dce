/*
 * Pairs a tag with an integer value and a delta flag. Both constructors set the flag to true, so a
 * sender who wants it false must call setDelta. The tag is held as a pointer, and getTag copies
 * the string out.
 */
#include <morvane/world/EventView.h>

#include <morvane/core/Constants.h>

#include "core/Names.h"

#include <string>

namespace mv {

EventView::EventView() : Event(&VIEW_EVENT_TYPE), m_tag(emptyName()), m_value(0), m_delta(true) {}

EventView::EventView(std::string tag, int value)
    : Event(&VIEW_EVENT_TYPE), m_tag(internName(tag)), m_value(value), m_delta(true) {}

EventView::~EventView() = default;

std::string EventView::getTag() const { return *m_tag; }
void EventView::setTag(std::string tag) { m_tag = internName(tag); }
int EventView::getValue() const { return m_value; }
void EventView::setValue(int value) { m_value = value; }
bool EventView::isDelta() const { return m_delta; }
void EventView::setDelta(bool delta) { m_delta = delta; }

} // namespace mv
