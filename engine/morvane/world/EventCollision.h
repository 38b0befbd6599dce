#ifndef MORVANE_EVENTCOLLISION_H
#define MORVANE_EVENTCOLLISION_H

#include <morvane/core/Vec2.h>
#include <morvane/world/Event.h>

namespace mv {

class Object;

// Sent to both parties of a contact found by a move; it does not own either object.
class EventCollision : public Event {
public:
    EventCollision();
    EventCollision(Object* movingObject, Object* hitObject, Vec2 position);
    ~EventCollision() override;

    Object* getMovingObject() const { return m_movingObject; }
    void setMovingObject(Object* object) { m_movingObject = object; }
    Object* getHitObject() const { return m_hitObject; }
    void setHitObject(Object* object) { m_hitObject = object; }
    // Where the moving object was being moved to.
    Vec2 getPosition() const { return m_position; }
    void setPosition(Vec2 position) { m_position = position; }
    // A contact with one cell of a map (a CellBarrier) rather than with an object: the hit object
    // is the map, and this is the cell met, counted in the map's own cells.
    bool hasCell() const { return m_hasCell; }
    int getCellX() const { return m_cellX; }
    int getCellY() const { return m_cellY; }
    void setCell(int x, int y) {
        m_hasCell = true;
        m_cellX = x;
        m_cellY = y;
    }
    void clearCell() { m_hasCell = false; }

private:
    Vec2 m_position;
    Object* m_movingObject;
    Object* m_hitObject;
    bool m_hasCell = false;
    int m_cellX = 0;
    int m_cellY = 0;
};

} // namespace mv

#endif
