#ifndef MORVANE_SPATIALINDEX_H
#define MORVANE_SPATIALINDEX_H

#include "world/CollisionSearch.h"
#include "world/ListScan.h"
#include "world/ObjectTable.h"

#include <cstdint>
#include <vector>

namespace mv {

// Where the objects are, by squares of the world, so that a collision search looks only at the
// objects near the box it asks about. Each square's bucket holds its objects with their boxes, so
// a search tests the candidates straight from the buckets and puts only the few that touch in
// list order. Objects whose boxes are not finite, lie too far out or cover too many squares are
// kept on a list every search reads; a search whose buckets hold a large share of the list, or
// whose box covers too many squares, scans the list instead, which is then as cheap. All its
// memory is taken at construction.
class SpatialIndex : public CollisionSearch {
public:
    // `objects` is the list the inserted objects belong to, read by the searches that scan.
    explicit SpatialIndex(const ObjectArray& objects);

    // Up to OBJECT_CAPACITY objects; past that every search scans the list until clear().
    void insert(Object* object) override;
    void remove(Object* object) override;
    void update(Object* object) override;
    void clear() override;

    void find(const Object* mover, const Rect& area, ObjectArray& found) override;

private:
    static constexpr float SQUARE_SIZE = 4.0f;
    // Boxes spanning more squares than this go on the list every search reads.
    static constexpr int MAX_SQUARES = 16;
    // Squares this far from the origin are not indexed: their numbers would not fit.
    static constexpr double MAX_SQUARE_NUMBER = 1e9;
    static constexpr int BUCKET_COUNT = 4096;
    static constexpr int EVERYWHERE = BUCKET_COUNT;
    static constexpr int NO_NODE = -1;

    struct Squares {
        long long left, top, right, bottom;
        bool operator==(const Squares& o) const {
            return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
        }
    };

    // One object in one bucket, linked with the bucket's other nodes. It carries
    // the object's box at its position, so that a search tests most candidates without reading
    // the objects themselves.
    struct Node {
        Object* object;
        std::uint64_t order;
        Rect box;
        int previous;
        int next;
        int bucket;
        // The object's next node in another bucket.
        int nextOfObject;
    };

    struct Placement {
        std::uint64_t order = 0;
        bool everywhere = true;
        Squares squares{};
        int firstNode = NO_NODE;
    };

    struct Bucket {
        int head = NO_NODE;
        int count = 0;
    };

    // An object found touching, with its place in the list.
    struct Contact {
        std::uint64_t order;
        Object* object;
    };

    // False when the area is not finite, lies too far out or covers more than MAX_SQUARES squares.
    static bool squaresOf(const Rect& area, Squares& squares);
    static int bucketOf(long long column, long long row);
    // The distinct buckets of the squares; returns how many were written.
    static int bucketsOf(const Squares& squares, int (&buckets)[MAX_SQUARES + 1]);

    void place(Object* object, Placement& placement, const Rect& box);
    void unplace(Placement& placement);
    int link(int bucket, Object* object, std::uint64_t order, const Rect& box);
    void unlink(int node);
    // Whether a search reading these entries would cost as much as scanning the list.
    bool worthScanning(long long entries) const;

    ListScan m_scan;
    const ObjectArray& m_objects;
    std::uint64_t m_nextOrder;
    ObjectTable<Placement> m_placements;
    std::vector<Node> m_nodes;
    int m_freeNodes;
    std::vector<Bucket> m_buckets;
    // Room for the contacts of one search, before they are put in list order.
    std::vector<Contact> m_contacts;
    bool m_overflowed;
};

} // namespace mv

#endif
