#ifndef MORVANE_WORLD_SPATIALINDEX_H
#define MORVANE_WORLD_SPATIALINDEX_H

#include "world/CollisionSearch.h"
#include "world/ListScan.h"
#include "world/ObjectTable.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace mv {

// Where the objects are, by squares of the world, so that a collision search looks only at the
// objects near the box it asks about. Each square's bucket keeps its objects' boxes side by side,
// so a search tests the candidates where they lie and puts only the few that touch in list order.
// Beside the buckets it keeps every object's box in list order, four boxes edge by edge so that
// one test of an edge serves four: a search whose buckets would hold a large share of the
// objects, or whose box is not finite, lies too far out or covers too many squares, reads that
// list instead, which costs less than a plain scan since it never touches the objects. Objects
// whose own boxes are like that go in a bucket every search reads. All its memory is taken at
// construction.
class SpatialIndex : public CollisionSearch {
public:
    // `objects` is the list the inserted objects belong to, read only by searches for a box of
    // negative size or not a number, and once more objects were inserted than the index holds.
    explicit SpatialIndex(const ObjectArray& objects);

    // Up to OBJECT_CAPACITY objects; past that every search scans the list until clear().
    void insert(Object* object) override;
    void remove(Object* object) override;
    void update(Object* object) override;
    void clear() override;

    int find(const Object* mover, const Rect& area, Object** found) override;

private:
    // Squares are four cells a side; multiplying by the inverse of a power of two is exact.
    static constexpr float SQUARES_PER_CELL = 0.25f;
    // Boxes spanning more squares than this go in the bucket every search reads.
    static constexpr int MAX_SQUARES = 16;
    // Coordinates past this are not placed in squares, so that square numbers fit in an int.
    static constexpr float MAX_COORDINATE = 1e9f;
    // Squares map to buckets by their column and row modulo this: the squares of one box, never
    // more than MAX_SQUARES along either axis, always land in distinct buckets.
    static constexpr int GRID_SIDE = 64;
    static constexpr int BUCKET_COUNT = GRID_SIDE * GRID_SIDE;
    static constexpr int EVERYWHERE_BUCKET = BUCKET_COUNT;
    static constexpr int CHUNK_SIZE = 16;
    // Bucket b's first chunk is chunk b; the others come from a pool of spare chunks, enough for
    // every object to fill MAX_SQUARES buckets.
    static constexpr int SPARE_CHUNKS = OBJECT_CAPACITY * MAX_SQUARES / CHUNK_SIZE;
    static constexpr int LIST_CAPACITY = 2 * OBJECT_CAPACITY;
    static constexpr int NONE = -1;
    static constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

    // A box as the overlap rule reads it, with its far edges added up once, as the rule adds them.
    struct Box {
        float left, top, right, bottom;
    };
    // Where nothing is ever found.
    static constexpr Box NOWHERE_BOX{NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER};

    struct Squares {
        int left, top, right, bottom;
        bool operator==(const Squares& o) const {
            return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
        }
    };

    enum class Placing : unsigned char { NOWHERE, IN_SQUARES, EVERYWHERE };

    // An object's box in one bucket, with its place in the list, so that a search reads nothing else.
    struct Entry {
        Box box;
        int listed;
    };

    // A bucket's entries. Its first chunk holds the oldest CHUNK_SIZE and the bucket's count,
    // which a search reads in the same cache line as the first entries; then comes the chunk of
    // the newest, the only other one that may be partly full, then the rest.
    struct Chunk {
        int count;
        int next;
        Entry entries[CHUNK_SIZE];
    };

    // An object in list order; its box is kept in m_quads.
    struct Listed {
        Object* object;
        int slot;
    };

    // The boxes of four places of the list in a row, by edge. A removed or INTANGIBLE object's
    // box, and every box past the end of the list, is NOWHERE_BOX.
    static constexpr int QUAD = 4;
    struct Quad {
        float left[QUAD], top[QUAD], right[QUAD], bottom[QUAD];
    };
    static_assert(LIST_CAPACITY % QUAD == 0, "the list ends on a whole Quad");

    struct Slot {
        Object* object;
        // Its place in m_listed.
        int listed;
        Placing placing;
        Squares squares;
        int entryCount;
        // Where its entries lie, bucket by bucket in the order bucketsOf gives them:
        // chunk * CHUNK_SIZE + place in the chunk.
        int entries[MAX_SQUARES];
    };

    static Box boxOf(const Rect& rect);
    // Whether both intervals of the box run forwards: no negative size, no NaN.
    static bool isUpright(const Box& box);
    // The box as the index keeps it: its far edges replaced so that `overlaps` gives the answer
    // of rectsOverlap against any upright box.
    static Box asKept(const Box& box);
    // rectsOverlap of an upright box and a kept one.
    static bool overlaps(const Box& upright, const Box& kept);
    // False when a kept box is not finite, lies too far out or covers more than MAX_SQUARES squares.
    static bool squaresOf(const Box& box, Squares& squares);
    static int bucketOf(int column, int row);
    // The buckets the slot's entries are in; returns how many were written.
    static int bucketsOf(const Slot& slot, int (&buckets)[MAX_SQUARES]);

    Entry& entryAt(int location);
    // Where the bucket's newest entry lies.
    int newestOf(int bucket) const;
    int addEntry(int bucket, int listed, const Box& box);
    void removeEntry(int bucket, int location);
    // Puts the slot's object where its box and mode say, in the buckets and in the list.
    void refresh(Slot& slot);
    void unplace(Slot& slot);
    void setListed(Slot& slot, int listed);
    // Closes the gaps removed objects left in the list.
    void compactList();
    void setListedBox(int listed, const Box& box);
    Box listedBox(int listed) const;
    int scanList(const Object* mover, const Box& area, Object** found) const;
    // Whether a search reading this many bucket entries would cost as much as reading the list.
    bool worthScanning(int entries) const;
    // Writes the contacts, places in the list, to `found` in order, each once and other than the
    // mover; returns how many.
    int putInListOrder(const Object* mover, int* contacts, int count, Object** found);

    ListScan m_scan;
    ObjectTable<int> m_slotOf;
    std::vector<Slot> m_slots;
    std::vector<int> m_freeSlots;
    int m_freeSlotCount;
    std::vector<Listed> m_listed;
    std::vector<Quad> m_quads;
    int m_listedEnd;
    int m_listedGaps;
    std::vector<Chunk> m_chunks;
    int m_freeChunks;
    // Room for one search's contacts, and a mark per place in the list for putting many in order.
    std::vector<int> m_contacts;
    std::vector<std::uint64_t> m_marks;
    bool m_overflowed;
};

} // namespace mv

#endif
