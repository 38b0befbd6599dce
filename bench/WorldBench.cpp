// The world's per-frame cost, with the spatial index and with the plain scan of the world list
// beside it, in one run. No window is needed.
//
// Usage: morvane_world_bench [case [N]]   (by default every case: spread, dense and mixed, at 500 and 2000)
// Runs in a fresh temporary directory, so its log never lands where it is started.

#include "BenchSupport.h"

#include <morvane/core/Constants.h>
#include <morvane/core/LogManager.h>
#include <morvane/world/EventStep.h>
#include <morvane/world/Object.h>
#include <morvane/world/WorldManager.h>

#include "world/ListScan.h"
#include "world/SpatialIndex.h"
#include "world/WorldState.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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
            ++collisions;
            return 1;
        }
        if (event->getType() == mv::STEP_EVENT_TYPE) {
            turnAtTheEdges();
            return 1;
        }
        return 0;
    }

    static long collisions;

private:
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

long Swimmer::collisions = 0;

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

// One frame as the game runs it, minus input and drawing: the step (which turns the swimmers at
// their edges) and then the timed update, which moves everything with its collision events.
// The two searches take turns on the same world, block by block, each block starting with an
// untimed frame, so that a machine whose load drifts during the run weighs on both alike.
void timeUpdates(int blocks, Figures (&byMode)[2]) {
    mv::WorldManager& world = mv::WorldManager::getInstance();
    const mv::EventStep step;
    std::vector<double> times[2];
    long events[2] = {0, 0};
    for (int block = 0; block < blocks; ++block)
        for (const mv::SearchMode mode : {mv::BY_INDEX, mv::BY_SCAN}) {
            mv::worldState().setSearchMode(mode);
            world.broadcastEvent(&step);
            world.updateWorld();
            world.broadcastEvent(&step);
            Swimmer::collisions = 0;
            const Clock::time_point start = Clock::now();
            world.updateWorld();
            times[mode].push_back(millisecondsSince(start));
            events[mode] += Swimmer::collisions;
        }
    for (const mv::SearchMode mode : {mv::BY_INDEX, mv::BY_SCAN}) {
        byMode[mode].frameMs = median(times[mode]);
        byMode[mode].eventsPerFrame = events[mode] / blocks;
    }
    mv::worldState().setSearchMode(mv::BY_INDEX);
}

// The search alone, driven through its interface over a copy of the world list: one search for
// every object at its own position.
void timeSearch(mv::CollisionSearch& search, const mv::ObjectArray& objects, int rounds, Figures& figures) {
    search.clear();
    for (int i = 0; i < objects.getCount(); ++i)
        search.insert(objects[i]);
    const Clock::time_point start = Clock::now();
    for (int round = 0; round < rounds; ++round)
        for (int i = 0; i < objects.getCount(); ++i) {
            mv::ObjectArray found;
            search.find(objects[i], mv::rectAtPosition(objects[i], objects[i]->getPosition()), found);
            figures.found += found.getCount();
        }
    figures.searchUs = 1000 * millisecondsSince(start) / (rounds * objects.getCount());
}

struct Ratios {
    double frame;
    double search;
};

Ratios benchmarkCase(const Case& c) {
    mv::WorldManager& world = mv::WorldManager::getInstance();
    const int count = c.spread + c.clustered;
    const bool heavy = c.clustered >= 1000;
    const int blocks = heavy ? 5 : count >= 2000 ? 10 : 30;
    const int rounds = heavy ? 1 : count >= 2000 ? 3 : 10;

    world.startUp();
    std::srand(7);
    addSwimmers(c.spread, WORLD, 0.25f, 1);
    addSwimmers(c.clustered, SPOT, 0.05f, 0.2f);
    Figures byMode[2];
    timeUpdates(blocks, byMode);

    // Each search alone, over the world as it now stands, driven through the interface.
    const mv::ObjectArray objects = world.getObjects();
    mv::SpatialIndex index(objects);
    mv::ListScan scan(objects);
    timeSearch(index, objects, rounds, byMode[mv::BY_INDEX]);
    timeSearch(scan, objects, rounds, byMode[mv::BY_SCAN]);
    world.shutDown();

    const Figures& a = byMode[mv::BY_INDEX];
    const Figures& b = byMode[mv::BY_SCAN];
    const double frameRatio = b.frameMs > 0 ? a.frameMs / b.frameMs : 0;
    const double searchRatio = b.searchUs > 0 ? a.searchUs / b.searchUs : 0;
    std::printf("  %-8s %5d %10.2f %10.2f %7.3f %10.2f %10.2f %7.3f %12ld%s\n", c.name, count, a.frameMs, b.frameMs,
                frameRatio, a.searchUs, b.searchUs, searchRatio, a.eventsPerFrame,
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
    std::printf("spread world. update: median ms of updateWorld (the frame's moves and their events)\n");
    std::printf("with the index and with the plain scan of the list; search: us per findCollisions-like\n");
    std::printf("search of each object at its position, each search driven alone.\n\n");
    std::printf("  %-8s %5s %10s %10s %7s %10s %10s %7s %12s\n", "case", "N", "index ms", "scan ms", "ratio",
                "index us", "scan us", "ratio", "events/frame");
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
    std::printf("\n  %-52s %6.3f   goal <= 1.2: %s\n", "index / scan, update, worst case", worstFrame,
                worstFrame <= 1.2 ? "met" : "NOT MET");
    std::printf("  %-52s %6.3f   goal <= 0.1: %s\n", "index / scan, search alone, spread out, worst", worstSpreadSearch,
                worstSpreadSearch <= 0.1 ? "met" : "NOT MET");
    std::printf("  %-52s %6.3f   (the moves and their events cost both the same)\n",
                "index / scan, update, spread out, worst", worstSpreadFrame);
    std::printf("  A frame lasts %d ms in all.\n", mv::FRAME_PERIOD_MS);
    return 0;
}
