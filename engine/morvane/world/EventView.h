#ifndef MORVANE_EVENTVIEW_H
#define MORVANE_EVENTVIEW_H

#include <morvane/world/Event.h>

#include <string>

namespace mv {

// Changes the value of every HUD object whose caption equals the tag.
class EventView : public Event {
public:
    EventView();
    EventView(std::string tag, int value);
    ~EventView() override;

    std::string getTag() const;
    void setTag(std::string tag);
    int getValue() const;
    void setValue(int value);
    // True: the value is added to the HUD's value; false: it replaces it.
    bool isDelta() const;
    void setDelta(bool delta);

private:
    const std::string* m_tag;
    int m_value;
    bool m_delta;
};

} // namespace mv

#endif
