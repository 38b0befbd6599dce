/*
 * Keeps one deadline for each key and turns presses, reports and the passing of time into
 * KEY_PRESS and KEY_RELEASE events, appended to the caller's queue.
 */
#include "backend/terminal/HeldKeys.h"

namespace mv {

namespace {

InputEvent keyEvent(InputEvent::Kind kind, Keyboard::Key key) {
    InputEvent event;
    event.kind = kind;
    event.key = key;
    return event;
}

} // namespace

void HeldKeys::setHolds(int firstHoldMs, int repeatHoldMs) {
    m_firstHold = firstHoldMs > 0 ? firstHoldMs : 1;
    m_repeatHold = repeatHoldMs > 0 ? repeatHoldMs : 1;
}

void HeldKeys::press(Keyboard::Key key, long long now, std::deque<InputEvent>& events) {
    events.push_back(keyEvent(InputEvent::KEY_PRESS, key));
    if (key < 0 || key >= KEY_COUNT) {
        // Keys the engine has no name for are never held: nothing could ask for them.
        events.push_back(keyEvent(InputEvent::KEY_RELEASE, key));
        return;
    }
    // With the default holds, a press at 1000 lasts until 1700; a repeat at 1500 then moves the
    // end to 1650, earlier than before.
    m_until[key] = now + (m_until[key] != 0 ? m_repeatHold : m_firstHold);
}

void HeldKeys::reported(Keyboard::Key key, bool released, std::deque<InputEvent>& events) {
    events.push_back(keyEvent(released ? InputEvent::KEY_RELEASE : InputEvent::KEY_PRESS, key));
    if (key >= 0 && key < KEY_COUNT)
        m_until[key] = released ? 0 : -1;
}

void HeldKeys::expire(long long now, std::deque<InputEvent>& events) {
    for (int key = 0; key < KEY_COUNT; ++key) {
        // Keys at -1 are passed over: they wait for their reported release, not for time.
        if (m_until[key] > 0 && m_until[key] <= now) {
            m_until[key] = 0;
            events.push_back(keyEvent(InputEvent::KEY_RELEASE, static_cast<Keyboard::Key>(key)));
        }
    }
}

void HeldKeys::releaseAll(std::deque<InputEvent>& events) {
    for (int key = 0; key < KEY_COUNT; ++key) {
        // Unlike in expire, keys at -1 are released here too.
        if (m_until[key] != 0) {
            m_until[key] = 0;
            events.push_back(keyEvent(InputEvent::KEY_RELEASE, static_cast<Keyboard::Key>(key)));
        }
    }
}

} // namespace mv
