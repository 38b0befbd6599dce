#ifndef MORVANE_VIEWOBJECT_H
#define MORVANE_VIEWOBJECT_H

#include <morvane/world/Object.h>

#include <string>

namespace mv {

// The nine places of the screen a HUD object's text can be centred on. Held as int, so that a value
// outside them can be stored and reported back.
enum ViewLocation : int {
    TOP_LEFT = 0,
    TOP_CENTER = 1,
    TOP_RIGHT = 2,
    MIDDLE_LEFT = 3,
    MIDDLE_CENTER = 4,
    MIDDLE_RIGHT = 5,
    BOTTOM_LEFT = 6,
    BOTTOM_CENTER = 7,
    BOTTOM_RIGHT = 8,
};

// A HUD value fixed to the screen: its caption and value drawn as one line of text at one of nine
// places, drawn every frame wherever the view is, and changed by view events tagged with its caption.
// Its position is in view coordinates.
class ViewObject : public Object {
public:
    ViewObject();
    ~ViewObject() override;

    // 1 when a view event tagged with the caption changed the value. A delta that would carry the
    // value past the int range leaves it at INT_MAX or INT_MIN.
    int handleEvent(const Event* event) override;
    int draw() override;
    bool isHud() const override;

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
    const std::string* m_caption;
    int m_value;
    bool m_padded;
    int m_color;
    ViewLocation m_location;
};

} // namespace mv

#endif
