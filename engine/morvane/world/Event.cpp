/*
 * Starts an event with the undefined type until setType gives it another one.
 */
#include <morvane/world/Event.h>

#include <morvane/core/Constants.h>

namespace mv {

Event::Event() : m_type(UNDEFINED_EVENT_TYPE) {}
Event::~Event() = default;

const std::string& Event::getType() const { return m_type; }
void Event::setType(std::string type) { m_type = std::move(type); }

} // namespace mv
