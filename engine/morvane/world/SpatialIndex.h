#ifndef MORVANE_SPATIALINDEX_H
#define MORVANE_SPATIALINDEX_H

#include <morvane/core/Rect.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace mv {

class Object;

// Where the world's objects are, by squares of the world, so that a collision search looks only
// at the objects near the box it asks about instead of at every object. It is told of every
// change of an object's position or box, so it is always exact; objects whose boxes are huge or
// not finite are simply kept on a list that every search reads.
class SpatialIndex {
public:
    SpatialIndex();

    // Objects are ordered by when they were inserted, which is the world list's order.
    void insert(Object* object);
    void remove(Object* object);
    // Call after the object's position or box changed; objects never inserted are ignored.
    void update(Object* object);
    void clear();

    // The inserted objects whose boxes may overlap the area, each once, in insertion order.
    // Returns false when the area is too large to search by squares (the caller then reads every
    // object instead).
    bool candidates(const Rect& area, std::vector<Object*>& found);

private:
    static constexpr float SQUARE_SIZE = 8.0f;
    // Boxes spanning more squares than this go on the list every search reads.
    static constexpr long long MAX_SQUARES = 64;
    static constexpr std::size_t BUCKET_COUNT = 4096;

    struct Squares {
        long long left, top, right, bottom;
    };

    struct Entry {
        Object* object;
        std::uint64_t order;
    };

    struct Placement {
        std::uint64_t order;
        bool everywhere;
        Squares squares;
    };

    // False when the area is not finite or covers too many squares.
    static bool squaresOf(const Rect& area, Squares& squares);
    static std::size_t bucketOf(long long column, long long row);
    void place(Object* object, Placement& placement);
    void unplace(Object* object, const Placement& placement);
    static void erase(std::vector<Entry>& entries, Object* object);

    std::uint64_t m_nextOrder;
    std::unordered_map<Object*, Placement> m_placements;
    std::vector<std::vector<Entry>> m_buckets;
    std::vector<Entry> m_everywhere;
    std::vector<Entry> m_scratch;
};

} // namespace mv

#endif
