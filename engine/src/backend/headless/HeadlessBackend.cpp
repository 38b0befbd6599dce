/*
 * Stands in for a real back end: presenting a frame just counts it, and queued events come back
 * from pollEvent in order through an index, m_next, into a vector.
 */
#include "backend/headless/HeadlessBackend.h"


namespace mv {

const char* HeadlessBackend::getName() const { return "headless"; }

int HeadlessBackend::open(const BackendSettings&) {
    m_open = true;
    return 0;
}

void HeadlessBackend::close() {
    // The present count is kept, so it runs on across a reopening.
    m_open = false;
    m_events.clear();
    m_next = 0;
}

bool HeadlessBackend::isOpen() const { return m_open; }

void HeadlessBackend::present(const CellFrame&) { ++m_presents; }

bool HeadlessBackend::pollEvent(InputEvent& event) {
    if (m_next >= m_events.size()) {
        m_events.clear();
        m_next = 0;
        return false;
    }
    event = m_events[m_next++];
    return true;
}


void HeadlessBackend::queueEvent(const InputEvent& event) { m_events.push_back(event); }
int HeadlessBackend::getPresentCount() const { return m_presents; }

} // namespace mv
