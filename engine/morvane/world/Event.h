#ifndef MORVANE_EVENT_H
#define MORVANE_EVENT_H

#include <string>

namespace mv {

// Something that happens to an object; its type string tells which subclass it is.
class Event {
public:
    Event();
    virtual ~Event();

    const std::string& getType() const;
    void setType(std::string type);

private:
    std::string m_type;
};

} // namespace mv

#endif
