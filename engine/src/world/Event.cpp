/*
 * Keeps an event's type as a pointer, to a constant or to what internName returns.
 */
#include <morvane/world/Event.h>

#include <morvane/core/Constants.h>

#include "core/Names.h"

#include <string>

namespace mv {

Event::Event() : m_type(&UNDEFINED_EVENT_TYPE) {}
Event::~Event() = default;

void Event::setType(std::string type) { m_type = internName(type); }

} // namespace mv
