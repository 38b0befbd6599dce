#ifndef MORVANE_EVENT_H
#define MORVANE_EVENT_H

#include <string>

namespace mv {

// Something that happens to an object; its type string tells which subclass it is.
class Event {
public:
    Event();
    virtual ~Event();

    const std::string& getType() const { return *m_type; }
    void setType(std::string type);

protected:
    // For the engine's own events: the type is one of its constants, which outlive every event,
    // so no copy is taken.
    explicit Event(const std::string* builtInType) : m_type(builtInType) {}

private:
    const std::string* m_type;
};

// The event as the subclass E when it is one, null otherwise (and for a null event), in place of
// comparing the type string and casting: `if (auto* hit = mv::eventAs<mv::EventCollision>(event))`.
template <class E>
const E* eventAs(const Event* event) {
    return dynamic_cast<const E*>(event);
}

} // namespace mv

#endif
