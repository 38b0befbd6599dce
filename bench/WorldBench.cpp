// The world's per-frame cost against a plain scan of the same objects written out here, in one
// run. No window is needed.
//
// Usage: morvane_world_bench [case [N]]   (by default every case: spread, dense and mixed, at 500 and 2000)
// Runs in a fresh temporary directory, so its log never lands where it is started.

#include "BenchSupport.h"

#include <morvane/core/Constants.h>
#include <morvane/core/LogManager.h>
#include <morvane/world/EventCollision.h>
#include <morvane/world/EventOut.h>
#include <morvane/world/EventStep.h>
#include <morvane/world/Object.h>
#include <morvane/world/WorldManager.h>

#include "world/WorldState.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// What the swimmers heard, folded in the order they heard it, while a check is under way.
struct Hearing {
    bool recording = false;
    std::uint64_t digest = 0;
    long collisions = 0;
    long outs = 0;

    void fold(std::uint64_t value) { digest = (digest ^ value) * 0x100000001B3ull + 0x9E3779B97F4A7C15ull; }
    void fold(float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        fold(static_cast<std::uint64_t>(bits));
    }
};

Hearing hearing;

// A PASSABLE object of a small fish's size (so every move goes ahead and every contact sends two
// collision events) that swims at its velocity and turns back at the edges of its home area.
class Swimmer : public mv::Object {
public:
    Swimmer(mv::Rect home, mv::Vec2 position, mv::Vec2 velocity) : m_home(home) {
        setType("swimmer");
        setPosition(position);
        setVelocity(velocity);
        setCollisionMode(mv::PASSABLE);
        setBounds(mv::Rect(mv::Vec2(-1.5f, -1), 3, 2));
    }

    int handleEvent(const mv::Event* event) override {
        if (event->getType() == mv::COLLISION_EVENT_TYPE) {
            ++hearing.collisions;
            if (hearing.recording)
                record(static_cast<const mv::EventCollision*>(event));
            return 1;
        }
        if (event->getType() == mv::OUT_EVENT_TYPE) {
            ++hearing.outs;
            if (hearing.recording)
                hearing.fold(static_cast<std::uint64_t>(getId()) << 32);
            return 1;
        }
        if (event->getType() == mv::STEP_EVENT_TYPE) {
            turnAtTheEdges();
            return 1;
        }
        return 0;
    }

private:
    void record(const mv::EventCollision* collision) {
        hearing.fold(static_cast<std::uint64_t>(getId()));
        hearing.fold(static_cast<std::uint64_t>(collision->getMovingObject()->getId()));
        hearing.fold(static_cast<std::uint64_t>(collision->getHitObject()->getId()));
        hearing.fold(collision->getPosition().getX());
        hearing.fold(collision->getPosition().getY());
    }

    void turnAtTheEdges() {
        const mv::Vec2 p = getPosition();
        mv::Vec2 v = getVelocity();
        const float left = m_home.getTopLeft().getX();
        const float top = m_home.getTopLeft().getY();
        if ((p.getX() < left && v.getX() < 0) || (p.getX() > left + m_home.getWidth() && v.getX() > 0))
            v.setX(-v.getX());
        if ((p.getY() < top && v.getY() < 0) || (p.getY() > top + m_home.getHeight() && v.getY() > 0))
            v.setY(-v.getY());
        setVelocity(v);
    }

    mv::Rect m_home;
};

float randomUnit() { return static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX); }

void addSwimmers(int count, mv::Rect home, float slowest, float fastest) {
    for (int i = 0; i < count; ++i) {
        const float angle = 6.2831853f * randomUnit();
        const float speed = slowest + (fastest - slowest) * randomUnit();
        const mv::Vec2 position(home.getTopLeft().getX() + home.getWidth() * randomUnit(),
                                home.getTopLeft().getY() + home.getHeight() * randomUnit());
        new Swimmer(home, position, mv::Vec2(speed * std::cos(angle), speed * std::sin(angle)));
    }
}

const mv::Rect WORLD(mv::Vec2(0, 0), 160, 48);
// Every box placed here overlaps every other: the worst case of a collision search.
const mv::Rect SPOT(mv::Vec2(79, 23.5f), 1, 1);

// The rule of a contact: another tangible object whose box at its position overlaps the area.
bool touches(const mv::Object* mover, const mv::Rect& area, const mv::Object* other) {
    return other != mover && other->getCollisionMode() != mv::INTANGIBLE
        && mv::rectsOverlap(area, mv::rectAtPosition(other, other->getPosition()));
}

// The frame's moves as a game would write them with no collision search at all: one loop over
// the world's list, and for each move an inner loop over the list again that tests every object
// and delivers the contact's two events the moment it is found. While no handler moves an object
// or changes a collision mode (the swimmers never do) this sends the events updateWorld sends, in
// the same order; sameEventsAsTheWorld checks that on every case. The world reads its plain list
// while this runs, so that setPosition costs it nothing to keep up.
void updateByPlainScan() {
    const mv::ObjectArray& objects = mv::worldState().objects;
    const mv::Rect bounds = mv::WorldManager::getInstance().getWorldBounds();
    for (int i = 0; i < objects.getCount(); ++i) {
        mv::Object* object = objects[i];
        const mv::Vec2 position = object->getPosition();
        const mv::Vec2 next = position + object->getDirection() * object->getSpeed();
        if (next == position)
            continue;
        const mv::Rect oldBox = mv::rectAtPosition(object, position);
        bool refused = false;
        if (object->getCollisionMode() != mv::INTANGIBLE) {
            const mv::Rect area = mv::rectAtPosition(object, next);
            int contacts = 0;
            for (int j = 0; j < objects.getCount() && contacts < mv::OBJECT_CAPACITY; ++j) {
                mv::Object* other = objects[j];
                if (!touches(object, area, other))
                    continue;
                ++contacts;
                mv::EventCollision collision(object, other, next);
                object->handleEvent(&collision);
                other->handleEvent(&collision);
                if (object->getCollisionMode() == mv::BLOCKING && other->getCollisionMode() == mv::BLOCKING)
                    refused = true;
            }
        }
        if (refused)
            continue;
        object->setPosition(next);
        if (mv::rectsOverlap(oldBox, bounds) && !mv::rectsOverlap(mv::rectAtPosition(object, next), bounds)) {
            const mv::EventOut out;
            object->handleEvent(&out);
        }
    }
}

// A search the same way: the list tested in order.
void findByPlainScan(const mv::Object* mover, const mv::Rect& area, mv::ObjectArray& found) {
    const mv::ObjectArray& objects = mv::worldState().objects;
    for (int i = 0; i < objects.getCount() && !found.isFull(); ++i)
        if (touches(mover, area, objects[i]))
            found.append(objects[i]);
}

enum Way { WORLD_WAY = 0, PLAIN_WAY = 1 };

// One frame's moves the chosen way, the world reading its index or its plain list to match.
void update(Way way) {
    if (way == WORLD_WAY) {
        mv::worldState().setSearchMode(mv::BY_INDEX);
        mv::WorldManager::getInstance().updateWorld();
    } else {
        mv::worldState().setSearchMode(mv::BY_SCAN);
        updateByPlainScan();
    }
}

// From the same positions, the world's update and the plain loop must send the same events in
// the same order. Leaves the world as the plain loop left it.
bool sameEventsAsTheWorld() {
    const mv::ObjectArray objects = mv::WorldManager::getInstance().getObjects();
    std::vector<mv::Vec2> before;
    for (const mv::Object* object : objects)
        before.push_back(object->getPosition());
    std::uint64_t digests[2] = {0, 0};
    long counts[2] = {0, 0};
    for (const Way way : {WORLD_WAY, PLAIN_WAY}) {
        for (int i = 0; i < objects.getCount(); ++i)
            objects[i]->setPosition(before[static_cast<std::size_t>(i)]);
        hearing = Hearing();
        hearing.recording = true;
        update(way);
        hearing.recording = false;
        digests[way] = hearing.digest;
        counts[way] = hearing.collisions + hearing.outs;
    }
    return digests[WORLD_WAY] == digests[PLAIN_WAY] && counts[WORLD_WAY] == counts[PLAIN_WAY];
}

struct Case {
    const char* name;
    int spread;
    int clustered;
};

struct Figures {
    double frameMs = 0;
    long eventsPerFrame = 0;
    double searchUs = 0;
    long found = 0;
};

// Each turn's world time over the plain time of the same turn, and their median: a load that
// drifts during the run moves both sides of a turn alike.
double medianRatio(const std::vector<double>& world, const std::vector<double>& plain) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < world.size() && i < plain.size(); ++i)
        if (plain[i] > 0)
            ratios.push_back(world[i] / plain[i]);
    return median(ratios);
}

struct Ratios {
    double frame;
    double search;
};

// One frame as the game runs it, minus input and drawing: the step (which turns the swimmers at
// their edges) and then the timed moves with their collision events. The two ways take turns on
// the same world, block by block, each turn starting with an untimed frame, so that a machine
// whose load drifts during the run weighs on both alike.
double timeUpdates(int blocks, Figures (&byWay)[2]) {
    mv::WorldManager& world = mv::WorldManager::getInstance();
    const mv::EventStep step;
    std::vector<double> times[2];
    long events[2] = {0, 0};
    for (int block = 0; block < blocks; ++block)
        for (const Way way : {WORLD_WAY, PLAIN_WAY}) {
            world.broadcastEvent(&step);
            update(way);
            world.broadcastEvent(&step);
            hearing.collisions = 0;
            const Clock::time_point start = Clock::now();
            update(way);
            times[way].push_back(millisecondsSince(start));
            events[way] += hearing.collisions;
        }
    for (const Way way : {WORLD_WAY, PLAIN_WAY}) {
        byWay[way].frameMs = median(times[way]);
        byWay[way].eventsPerFrame = events[way] / blocks;
    }
    mv::worldState().setSearchMode(mv::BY_INDEX);
    return medianRatio(times[WORLD_WAY], times[PLAIN_WAY]);
}

// The search alone: findCollisions for every object at its own position, against the plain
// search of the list, the two taking turns round by round.
double timeSearches(int rounds, Figures (&byWay)[2]) {
    const mv::WorldManager& world = mv::WorldManager::getInstance();
    const mv::ObjectArray objects = world.getObjects();
    std::vector<double> times[2];
    for (int round = 0; round < rounds; ++round)
        for (const Way way : {WORLD_WAY, PLAIN_WAY}) {
            long found = 0;
            const Clock::time_point start = Clock::now();
            for (const mv::Object* object : objects) {
                if (way == WORLD_WAY) {
                    found += world.findCollisions(object, object->getPosition()).getCount();
                } else {
                    mv::ObjectArray contacts;
                    findByPlainScan(object, mv::rectAtPosition(object, object->getPosition()), contacts);
                    found += contacts.getCount();
                }
            }
            times[way].push_back(1000 * millisecondsSince(start) / objects.getCount());
            byWay[way].found += found;
        }
    for (const Way way : {WORLD_WAY, PLAIN_WAY})
        byWay[way].searchUs = median(times[way]);
    return medianRatio(times[WORLD_WAY], times[PLAIN_WAY]);
}

Ratios benchmarkCase(const Case& c) {
    mv::WorldManager& world = mv::WorldManager::getInstance();
    const int count = c.spread + c.clustered;
    const bool heavy = c.clustered >= 1000;
    const int blocks = heavy ? 9 : count >= 2000 ? 21 : 41;
    const int rounds = heavy ? 9 : count >= 2000 ? 31 : 101;

    world.startUp();
    std::srand(7);
    addSwimmers(c.spread, WORLD, 0.25f, 1);
    addSwimmers(c.clustered, SPOT, 0.05f, 0.2f);
    const bool same = sameEventsAsTheWorld();
    Figures byWay[2];
    const double frameRatio = timeUpdates(blocks, byWay);
    const double searchRatio = timeSearches(rounds, byWay);
    world.shutDown();

    const Figures& a = byWay[WORLD_WAY];
    const Figures& b = byWay[PLAIN_WAY];
    std::printf("  %-8s %5d %10.2f %10.2f %7.3f %10.2f %10.2f %7.3f %12ld%s%s\n", c.name, count, a.frameMs,
                b.frameMs, frameRatio, a.searchUs, b.searchUs, searchRatio, a.eventsPerFrame,
                same ? "" : "  (the updates sent DIFFERENT events)",
                a.found == b.found ? "" : "  (the searches found DIFFERENT contacts)");
    return Ratios{frameRatio, searchRatio};
}

} // namespace

int main(int argc, char** argv) {
    if (!bench::enterScratchDirectory()) {
        std::fprintf(stderr, "morvane_world_bench: cannot make a temporary directory\n");
        return 1;
    }
    mv::LogManager::getInstance().startUp();
    mv::WorldManager& world = mv::WorldManager::getInstance();
    world.setWorldBounds(WORLD);
    world.setViewRect(WORLD);

    std::printf("Morvane world benchmark (%d usable cores)\n\n", bench::usableCores());
    std::printf("N objects of 3 x 2 cells (PASSABLE: every move goes ahead, every contact sends two\n");
    std::printf("collision events). Spread: they swim at 0.25 to 1 cell a step through the 160 x 48\n");
    std::printf("world; dense: all at one spot, every box over every other; mixed: a dense tenth in a\n");
    std::printf("spread world. update: median ms of the frame's moves and their events, by the world's\n");
    std::printf("updateWorld and by a plain loop written in this benchmark that tests every object for\n");
    std::printf("each move and delivers each contact's events as it finds it; search: median us of\n");
    std::printf("findCollisions for an object at its position, and of the plain loop's search. The two\n");
    std::printf("take turns; a ratio is the median of the turns' ratios.\n\n");
    std::printf("  %-8s %5s %10s %10s %7s %10s %10s %7s %12s\n", "case", "N", "world ms", "plain ms", "ratio",
                "world us", "plain us", "ratio", "events/frame");
    const Case cases[] = {
        {"spread", 500, 0}, {"dense", 0, 500}, {"mixed", 450, 50},
        {"spread", 2000, 0}, {"dense", 0, 2000}, {"mixed", 1800, 200},
    };
    double worstFrame = 0;
    double worstSpreadFrame = 0;
    double worstSpreadSearch = 0;
    for (const Case& c : cases) {
        const bool chosen = (argc < 2 || std::string(argv[1]) == c.name)
                         && (argc < 3 || std::atoi(argv[2]) == c.spread + c.clustered);
        if (!chosen)
            continue;
        const Ratios ratios = benchmarkCase(c);
        worstFrame = std::max(worstFrame, ratios.frame);
        if (c.clustered == 0) {
            worstSpreadFrame = std::max(worstSpreadFrame, ratios.frame);
            worstSpreadSearch = std::max(worstSpreadSearch, ratios.search);
        }
    }
    std::printf("\n  %-52s %6.3f   goal <= 1.2: %s\n", "world / plain, update, worst case", worstFrame,
                worstFrame <= 1.2 ? "met" : "NOT MET");
    std::printf("  %-52s %6.3f   goal <= 0.1: %s\n", "world / plain, search alone, spread out, worst",
                worstSpreadSearch, worstSpreadSearch <= 0.1 ? "met" : "NOT MET");
    std::printf("  %-52s %6.3f\n", "world / plain, update, spread out, worst", worstSpreadFrame);
    std::printf("  A frame lasts %d ms in all.\n", mv::FRAME_PERIOD_MS);
    return 0;
}
