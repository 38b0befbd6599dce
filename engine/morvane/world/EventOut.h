#ifndef MORVANE_EVENTOUT_H
#define MORVANE_EVENTOUT_H

#include <morvane/world/Event.h>

namespace mv {

// Sent to an object whose move took its box wholly outside the world boundary.
class EventOut : public Event {
public:
    EventOut();
    ~EventOut() override;
};

} // namespace mv

#endif
