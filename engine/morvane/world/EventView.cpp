/*
 * Carries a tag, a value and whether that value is added or replaces the old one.
 */
#include <morvane/world/EventView.h>

#include <morvane/core/Constants.h>

namespace mv {

// A new event is a delta, so a value of 10 adds 10 unless setDelta(false) is called first.
EventView::EventView(std::string tag, int value) : m_tag(std::move(tag)), m_value(value), m_delta(true) {
    setType(VIEW_EVENT_TYPE);
}
EventView::~EventView() = default;

std::string EventView::getTag() const { return m_tag; }
void EventView::setTag(std::string tag) { m_tag = std::move(tag); }
int EventView::getValue() const { return m_value; }
void EventView::setValue(int value) { m_value = value; }
bool EventView::isDelta() const { return m_delta; }
void EventView::setDelta(bool delta) { m_delta = delta; }

} // namespace mv
