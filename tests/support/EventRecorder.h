#ifndef MORVANE_TESTS_EVENT_RECORDER_H
#define MORVANE_TESTS_EVENT_RECORDER_H

#include <morvane/core/Constants.h>
#include <morvane/world/EventKeyboard.h>
#include <morvane/world/EventMouse.h>
#include <morvane/world/Object.h>

#include "TestFiles.h"

#include <string>
#include <vector>

// What one object saw of one event, copied out while the event record still lives, together with
// how many log lines existed at that moment (so that tests can tell whether a line was written
// before or after the broadcast).
struct SeenEvent {
    std::string type;
    int key = -2;
    int keyAction = -2;
    int mouseAction = -2;
    int button = -2;
    float x = 0;
    float y = 0;
    float wheelDelta = 0;
    std::size_t logLinesAtDelivery = 0;
};

// Keeps a copy of every event it receives (but the step, when told to), and draws nothing.
class EventRecorder : public mv::Object {
public:
    explicit EventRecorder(bool ignoreSteps = false) : m_ignoreSteps(ignoreSteps) {}

    int draw() override { return 0; }

    int handleEvent(const mv::Event* event) override {
        if (m_ignoreSteps && event->getType() == mv::STEP_EVENT_TYPE)
            return 0;
        SeenEvent seen;
        seen.type = event->getType();
        seen.logLinesAtDelivery = testfiles::logLines().size();
        if (seen.type == mv::KEYBOARD_EVENT_TYPE) {
            const auto* keyboard = static_cast<const mv::EventKeyboard*>(event);
            seen.key = keyboard->getKey();
            seen.keyAction = keyboard->getAction();
        } else if (const auto* mouse = mv::eventAs<mv::EventMouse>(event)) {
            seen.mouseAction = mouse->getAction();
            seen.button = mouse->getButton();
            seen.x = mouse->getPosition().getX();
            seen.y = mouse->getPosition().getY();
            seen.wheelDelta = mouse->getWheelDelta();
        }
        events.push_back(seen);
        return 1;
    }

    std::vector<SeenEvent> events;

private:
    bool m_ignoreSteps;
};

#endif
