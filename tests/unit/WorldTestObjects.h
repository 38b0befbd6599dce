#ifndef MORVANE_WORLD_TEST_OBJECTS_H
#define MORVANE_WORLD_TEST_OBJECTS_H

#include <morvane/core/Rect.h>
#include <morvane/world/Event.h>
#include <morvane/world/EventCollision.h>
#include <morvane/world/Object.h>

#include <functional>
#include <string>
#include <vector>

// One delivered event as the world tests see it.
struct Delivery {
    const mv::Object* receiver;
    std::string type;
    const mv::Object* moving;
    const mv::Object* hit;
    mv::Vec2 position;
};

// An object that writes down every event it receives (into a list shared by all of them) and
// every time it is drawn or destroyed, and runs an optional reaction to each event.
class Probe : public mv::Object {
public:
    explicit Probe(std::vector<Delivery>* journal = nullptr, int result = 0)
        : m_journal(journal), m_result(result) {}
    ~Probe() override {
        if (onDestroy)
            onDestroy();
    }

    int handleEvent(const mv::Event* event) override {
        Delivery delivery{this, event->getType(), nullptr, nullptr, mv::Vec2()};
        if (const auto* collision = dynamic_cast<const mv::EventCollision*>(event)) {
            delivery.moving = collision->getMovingObject();
            delivery.hit = collision->getHitObject();
            delivery.position = collision->getPosition();
        }
        if (m_journal)
            m_journal->push_back(delivery);
        received.push_back(event->getType());
        if (onEvent)
            onEvent(event);
        return m_result;
    }

    int draw() override {
        if (onDraw)
            onDraw();
        ++draws;
        return 0;
    }

    // A box of the given size centred on the position, as a sprite would give.
    void setSize(float width, float height) { setBounds(mv::Rect(mv::Vec2(-width / 2, -height / 2), width, height)); }

    int count(const std::string& type) const {
        int n = 0;
        for (const std::string& t : received)
            n += t == type;
        return n;
    }

    std::vector<std::string> received;
    int draws = 0;
    std::function<void(const mv::Event*)> onEvent;
    std::function<void()> onDraw;
    std::function<void()> onDestroy;

private:
    std::vector<Delivery>* m_journal;
    int m_result;
};

#endif
