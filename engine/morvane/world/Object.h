#ifndef MORVANE_OBJECT_H
#define MORVANE_OBJECT_H

#include <morvane/core/Rect.h>
#include <morvane/core/Vec2.h>
#include <morvane/resources/Animation.h>

#include <string>

namespace mv {

class Event;
class Object;

// An event handler attached to an object without a subclass: the object, the event; returns
// nonzero when it handled the event. A lambda that captures nothing converts to it.
using EventHandler = int (*)(Object* self, const Event* event);

enum CollisionMode {
    // Collides with BLOCKING and PASSABLE objects; two BLOCKING objects never overlap by a move.
    BLOCKING = 0,
    // Collides (both parties hear of it) but never blocks or is blocked.
    PASSABLE = 1,
    // Never collides and is never found by a collision search.
    INTANGIBLE = 2,
};

// Everything that lives in the world. An object enrols in the world when constructed and is
// owned by it from then on: mark it with WorldManager::queueDeletion, never delete it yourself
// (deleting a marked object cancels its mark).
class Object {
public:
    Object();
    virtual ~Object();

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Returns nonzero when the event was handled.
    virtual int handleEvent(const Event* event);
    virtual int draw();
    // A HUD object is drawn wherever the view is, and, where the world is told to
    // (WorldManager::setHudDrawnLast), after the other objects of its layer. True for ViewObject.
    virtual bool isHud() const;

    int getId() const { return m_id; }
    const std::string& getType() const { return *m_type; }
    void setType(std::string type);
    Vec2 getPosition() const { return m_position; }
    // Places the object at once, with no collision test; WorldManager::moveTo is the checked move.
    void setPosition(Vec2 position);
    int getLayer() const { return m_layer; }
    void setLayer(int layer);
    Vec2 getDirection() const { return m_direction; }
    void setDirection(Vec2 direction);
    float getSpeed() const { return m_speed; }
    void setSpeed(float speed);
    Vec2 getVelocity() const;
    // Splits the vector into a unit direction and a speed. A vector whose length a float cannot
    // hold keeps its direction and gets the largest finite speed.
    void setVelocity(Vec2 velocity);
    CollisionMode getCollisionMode() const { return m_collisionMode; }
    void setCollisionMode(CollisionMode mode);
    Animation getAnimation() const;
    void setAnimation(Animation animation);
    Rect getBounds() const { return m_bounds; }
    void setBounds(Rect bounds);

    // Shows the loaded sprite with this label from its first frame and centres the box on it:
    // a sprite w characters wide and h lines high gets the box w by h from (-w/2, -h/2). Boxes
    // that share only an edge touch, so a one-character sprite's box touches the boxes of the
    // cells beside it. In a grid game where neighbours must not collide, give the object a
    // smaller box after this call, e.g. setBounds(Rect(Vec2(-0.4f, -0.4f), 0.8f, 0.8f)).
    // Returns -1 and changes nothing when no such sprite is loaded.
    int setSprite(const std::string& label);

    // Draws the sprite in this colour instead of its own; UNDEFINED_COLOR (the default) keeps the
    // sprite's. Bricks of six colours share one sprite. (ViewObject's own setColor, the colour of
    // its text, hides this one.)
    void setColor(int color);
    int getColor() const { return m_color; }
    // The base handleEvent passes every event to this handler (null, the default, for none), so
    // that a plain Object reacts without a subclass of its own. A subclass that overrides
    // handleEvent decides itself whether to call Object::handleEvent.
    void setEventHandler(EventHandler handler);
    EventHandler getEventHandler() const { return m_eventHandler; }

protected:
    Animation& animation();

private:
    int m_id;
    const std::string* m_type;
    Vec2 m_position;
    int m_layer;
    Vec2 m_direction;
    float m_speed;
    CollisionMode m_collisionMode;
    Animation m_animation;
    Rect m_bounds;
    int m_color;
    EventHandler m_eventHandler;
};

// The object's relative box moved into world coordinates at the given position. Inline: every
// collision search and every move works it out.
inline Rect rectAtPosition(const Object* object, Vec2 position) {
    Rect box = object->getBounds();
    box.setTopLeft(box.getTopLeft() + position);
    return box;
}

} // namespace mv

#endif
