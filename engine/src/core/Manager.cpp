/*
 * Keeps a manager's type name and its started flag: startUp sets the flag and refuses a second
 * start with -1 until shutDown clears it.
 */
#include <morvane/core/Manager.h>

#include "core/Names.h"

#include <string>

namespace mv {

Manager::Manager() : m_type(emptyName()), m_started(false) {}
Manager::~Manager() = default;

std::string Manager::getType() const { return *m_type; }
void Manager::setType(std::string type) { m_type = internName(type); }
bool Manager::isStarted() const { return m_started; }
void Manager::setStarted(bool started) { m_started = started; }

int Manager::startUp() {
    if (m_started)
        return -1;
    m_started = true;
    return 0;
}

void Manager::shutDown() { m_started = false; }

} // namespace mv
