#ifndef MORVANE_EVENTSTEP_H
#define MORVANE_EVENTSTEP_H

#include <morvane/world/Event.h>

namespace mv {

// Sent to every object once per frame, carrying the frame loop's step count.
class EventStep : public Event {
public:
    explicit EventStep(int step = 0);
    ~EventStep() override;

    int getStep() const;
    void setStep(int step);

private:
    int m_step;
};

} // namespace mv

#endif
