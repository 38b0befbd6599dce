/*
 * Carries a step number, given at construction and replaceable through setStep, under
 * STEP_EVENT_TYPE.
 */
#include <morvane/world/EventStep.h>

#include <morvane/core/Constants.h>

namespace mv {

EventStep::EventStep(int step) : Event(&STEP_EVENT_TYPE), m_step(step) {}
EventStep::~EventStep() = default;

int EventStep::getStep() const { return m_step; }
void EventStep::setStep(int step) { m_step = step; }

} // namespace mv
