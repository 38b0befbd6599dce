/*
 * Keeps the time of the next step and moves it on whenever a frame is due.
 */
#include "backend/web/WebFrameSchedule.h"

namespace mv {

WebFrameSchedule::WebFrameSchedule(double periodMs) : m_period(periodMs > 0 ? periodMs : 1.0), m_next(0), m_started(false) {}

bool WebFrameSchedule::isDue(double nowMs) {
    if (!m_started) {
        m_started = true;
        m_next = nowMs + m_period;
        return true;
    }
    if (nowMs < m_next - TOLERANCE_MS)
        return false;
    // Counted from the due time rather than from now, so small delays do not add up.
    m_next += m_period;
    if (m_next <= nowMs)
        m_next = nowMs + m_period;
    return true;
}

} // namespace mv
