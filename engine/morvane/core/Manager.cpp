/*
 * Keeps the type name and started flag that the engine's services share.
 */
#include <morvane/core/Manager.h>

namespace mv {

Manager::Manager() : m_type(), m_started(false) {}
Manager::~Manager() = default;

std::string Manager::getType() const { return m_type; }
void Manager::setType(std::string type) { m_type = std::move(type); }
bool Manager::isStarted() const { return m_started; }
// Lets a derived startUp() set the flag directly, without the already-started refusal below.
void Manager::setStarted(bool started) { m_started = started; }

int Manager::startUp() {
    if (m_started)
        return -1;
    m_started = true;
    return 0;
}

void Manager::shutDown() { m_started = false; }

} // namespace mv
