#ifndef MORVANE_VIEWOBJECT_H
#define MORVANE_VIEWOBJECT_H

#include <morvane/display/ViewLocation.h>
#include <morvane/world/Object.h>

#include <string>

namespace mv {

// A HUD value fixed to the screen: its caption and value drawn as one line of text at one of nine
// places, drawn every frame wherever the view is, and changed by view events tagged with its caption.
// Its position is in view coordinates.
class ViewObject : public Object {
public:
    ViewObject();
    ~ViewObject() override;

    // 1 when a view event tagged with the caption changed the value.
    int handleEvent(const Event* event) override;
    int draw() override;
    bool isHud() const override { return true; }

    void setCaption(std::string caption);
    std::string getCaption() const;
    void setValue(int value);
    int getValue() const;
    void setColor(int color);
    int getColor() const;
    // Also places the object; an unknown location places it at (0, 0).
    void setLocation(ViewLocation location);
    ViewLocation getLocation() const;
    // Padded text has a space on each side, and the top row sits one row below the edge.
    void setPadded(bool padded);
    bool isPadded() const;

    // The line draw() shows.
    std::string getDisplayText() const;

private:
    std::string m_caption;
    int m_value;
    bool m_padded;
    int m_color;
    ViewLocation m_location;
};

} // namespace mv

#endif
