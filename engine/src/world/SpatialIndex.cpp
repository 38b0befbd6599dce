#include "world/SpatialIndex.h"

#include <morvane/core/Constants.h>

#include <algorithm>
#include <cmath>

namespace mv {

namespace {

// Searches whose buckets hold more entries than this share of the list read the list instead:
// walking the buckets would cost about as much, and the list needs no putting in order.
constexpr int SCAN_SHARE_PERCENT = 40;
// Up to this many contacts are put in order by sorting; more by marking their places in the list.
constexpr int SORTED_CONTACTS = 24;
constexpr int MARK_BITS = 64;

// For |value| below 2^31: the int conversion truncates towards zero, one too high for a negative
// value with a fraction.
int floorToInt(float value) {
    const int truncated = static_cast<int>(value);
    return static_cast<float>(truncated) > value ? truncated - 1 : truncated;
}

} // namespace

SpatialIndex::SpatialIndex(const ObjectArray& objects)
    : m_scan(objects),
      m_slotOf(4 * static_cast<std::size_t>(OBJECT_CAPACITY)),
      m_slots(OBJECT_CAPACITY),
      m_freeSlots(OBJECT_CAPACITY),
      m_freeSlotCount(0),
      m_listed(LIST_CAPACITY),
      m_listedEnd(0),
      m_listedGaps(0),
      m_chunks(BUCKET_COUNT + 1 + SPARE_CHUNKS),
      m_freeChunks(NONE),
      m_contacts(OBJECT_CAPACITY + 1),
      m_marks(LIST_CAPACITY / MARK_BITS + 1),
      m_overflowed(false) {
    clear();
}

inline SpatialIndex::Box SpatialIndex::boxOf(const Rect& rect) {
    const float left = rect.getTopLeft().getX();
    const float top = rect.getTopLeft().getY();
    return Box{left, top, left + rect.getWidth(), top + rect.getHeight()};
}

inline bool SpatialIndex::isUpright(const Box& box) { return box.left <= box.right && box.top <= box.bottom; }

inline SpatialIndex::Box SpatialIndex::asKept(const Box& box) {
    // Against an upright box the rule finds a box of negative size, or with a far edge not a
    // number, exactly where it finds its near edge alone.
    return Box{box.left, box.top, box.left <= box.right ? box.right : box.left,
               box.top <= box.bottom ? box.bottom : box.top};
}

inline bool SpatialIndex::overlaps(const Box& upright, const Box& kept) {
    // Both intervals run forwards, so each axis is two comparisons; a NaN fails them. Combined
    // bit by bit, since in a crowd a branch on them would be a coin toss.
    return (kept.left <= upright.right) & (upright.left <= kept.right) & (kept.top <= upright.bottom)
         & (upright.top <= kept.bottom);
}

inline bool SpatialIndex::squaresOf(const Box& box, Squares& squares) {
    // Also false for a NaN or an infinity.
    const auto inRange = [](float value) { return std::fabs(value) <= MAX_COORDINATE; };
    if (!(inRange(box.left) & inRange(box.top) & inRange(box.right) & inRange(box.bottom)))
        return false;
    // Closed boxes: a box whose edge lies on a square's border is in the squares on both sides.
    squares.left = floorToInt(box.left * SQUARES_PER_CELL);
    squares.right = floorToInt(box.right * SQUARES_PER_CELL);
    squares.top = floorToInt(box.top * SQUARES_PER_CELL);
    squares.bottom = floorToInt(box.bottom * SQUARES_PER_CELL);
    const int columns = squares.right - squares.left + 1;
    const int rows = squares.bottom - squares.top + 1;
    return columns <= MAX_SQUARES && rows <= MAX_SQUARES && columns * rows <= MAX_SQUARES;
}

inline int SpatialIndex::bucketOf(int column, int row) {
    const unsigned mask = GRID_SIDE - 1;
    return static_cast<int>((static_cast<unsigned>(column) & mask) | (static_cast<unsigned>(row) & mask) << 6);
}

int SpatialIndex::bucketsOf(const Slot& slot, int (&buckets)[MAX_SQUARES]) {
    if (slot.placing == Placing::EVERYWHERE) {
        buckets[0] = EVERYWHERE_BUCKET;
        return 1;
    }
    if (slot.placing == Placing::NOWHERE)
        return 0;
    int count = 0;
    const Squares& s = slot.squares;
    for (int row = s.top; row <= s.bottom; ++row)
        for (int column = s.left; column <= s.right; ++column)
            buckets[count++] = bucketOf(column, row);
    return count;
}

SpatialIndex::Entry& SpatialIndex::entryAt(int location) {
    return m_chunks[static_cast<std::size_t>(location / CHUNK_SIZE)].entries[location % CHUNK_SIZE];
}

int SpatialIndex::newestOf(int bucket) const {
    const Chunk& first = m_chunks[static_cast<std::size_t>(bucket)];
    const int last = first.count - 1;
    return last < CHUNK_SIZE ? bucket * CHUNK_SIZE + last : first.next * CHUNK_SIZE + (last - CHUNK_SIZE) % CHUNK_SIZE;
}

int SpatialIndex::addEntry(int bucket, int listed, const Box& box) {
    Chunk& first = m_chunks[static_cast<std::size_t>(bucket)];
    if (first.count >= CHUNK_SIZE && (first.count - CHUNK_SIZE) % CHUNK_SIZE == 0) {
        // Every object holds at most MAX_SQUARES entries, and only a bucket's first chunk and the
        // one after it can be partly full, so the spare chunks never run out.
        const int spare = m_freeChunks;
        Chunk& newest = m_chunks[static_cast<std::size_t>(spare)];
        m_freeChunks = newest.next;
        newest.next = first.next;
        first.next = spare;
    }
    ++first.count;
    const int location = newestOf(bucket);
    entryAt(location) = Entry{box, listed};
    return location;
}

void SpatialIndex::removeEntry(int bucket, int location) {
    Chunk& first = m_chunks[static_cast<std::size_t>(bucket)];
    // The bucket's newest entry fills the gap; its object is told where it went.
    const int newest = newestOf(bucket);
    if (newest != location) {
        const Entry moved = entryAt(newest);
        entryAt(location) = moved;
        Slot& owner = m_slots[static_cast<std::size_t>(m_listed[static_cast<std::size_t>(moved.listed)].slot)];
        std::replace(owner.entries, owner.entries + owner.entryCount, newest, location);
    }
    --first.count;
    if (first.count >= CHUNK_SIZE && (first.count - CHUNK_SIZE) % CHUNK_SIZE == 0) {
        const int emptied = first.next;
        Chunk& c = m_chunks[static_cast<std::size_t>(emptied)];
        first.next = c.next;
        c.next = m_freeChunks;
        m_freeChunks = emptied;
    }
}

void SpatialIndex::unplace(Slot& slot) {
    int buckets[MAX_SQUARES];
    bucketsOf(slot, buckets);
    for (int i = 0; i < slot.entryCount; ++i)
        removeEntry(buckets[i], slot.entries[i]);
    slot.entryCount = 0;
    slot.placing = Placing::NOWHERE;
}

void SpatialIndex::refresh(Slot& slot) {
    const Object* object = slot.object;
    const Box box = asKept(boxOf(rectAtPosition(object, object->getPosition())));
    // A box whose corner is not a number touches nothing, and neither does an INTANGIBLE object.
    const bool findable = object->getCollisionMode() != INTANGIBLE && !std::isnan(box.left) && !std::isnan(box.top);
    m_listed[static_cast<std::size_t>(slot.listed)].box = findable ? box : NOWHERE_BOX;

    Squares squares{};
    const Placing placing = !findable ? Placing::NOWHERE
                          : squaresOf(box, squares) ? Placing::IN_SQUARES
                                                    : Placing::EVERYWHERE;
    if (placing == slot.placing && (placing != Placing::IN_SQUARES || squares == slot.squares)) {
        for (int i = 0; i < slot.entryCount; ++i)
            entryAt(slot.entries[i]).box = box;
        return;
    }
    unplace(slot);
    slot.placing = placing;
    slot.squares = squares;
    int buckets[MAX_SQUARES];
    slot.entryCount = bucketsOf(slot, buckets);
    for (int i = 0; i < slot.entryCount; ++i)
        slot.entries[i] = addEntry(buckets[i], slot.listed, box);
}

void SpatialIndex::setListed(Slot& slot, int listed) {
    slot.listed = listed;
    for (int i = 0; i < slot.entryCount; ++i)
        entryAt(slot.entries[i]).listed = listed;
}

void SpatialIndex::compactList() {
    int kept = 0;
    for (int i = 0; i < m_listedEnd; ++i) {
        const Listed listed = m_listed[static_cast<std::size_t>(i)];
        if (!listed.object)
            continue;
        m_listed[static_cast<std::size_t>(kept)] = listed;
        setListed(m_slots[static_cast<std::size_t>(listed.slot)], kept);
        ++kept;
    }
    m_listedEnd = kept;
    m_listedGaps = 0;
}

void SpatialIndex::insert(Object* object) {
    if (m_slotOf.contains(object))
        return;
    if (m_freeSlotCount == 0) {
        m_overflowed = true;
        return;
    }
    // At most OBJECT_CAPACITY objects are listed, so compacting leaves room.
    if (m_listedEnd == LIST_CAPACITY)
        compactList();
    const int slotNumber = m_freeSlots[static_cast<std::size_t>(--m_freeSlotCount)];
    m_slotOf.insert(object) = slotNumber;
    Slot& slot = m_slots[static_cast<std::size_t>(slotNumber)];
    slot.object = object;
    slot.listed = m_listedEnd;
    slot.placing = Placing::NOWHERE;
    slot.entryCount = 0;
    m_listed[static_cast<std::size_t>(m_listedEnd++)] = Listed{NOWHERE_BOX, object, slotNumber};
    refresh(slot);
}

void SpatialIndex::remove(Object* object) {
    const int* found = m_slotOf.find(object);
    if (!found)
        return;
    const int slotNumber = *found;
    m_slotOf.erase(object);
    Slot& slot = m_slots[static_cast<std::size_t>(slotNumber)];
    unplace(slot);
    m_listed[static_cast<std::size_t>(slot.listed)] = Listed{NOWHERE_BOX, nullptr, NONE};
    m_freeSlots[static_cast<std::size_t>(m_freeSlotCount++)] = slotNumber;
    // Gaps cost every scan of the list; closed once they come to a quarter of it.
    const int listed = OBJECT_CAPACITY - m_freeSlotCount;
    if (4 * ++m_listedGaps > listed + 64)
        compactList();
}

void SpatialIndex::update(Object* object) {
    if (const int* slot = m_slotOf.find(object))
        refresh(m_slots[static_cast<std::size_t>(*slot)]);
}

void SpatialIndex::clear() {
    m_slotOf.clear();
    for (int i = 0; i < OBJECT_CAPACITY; ++i)
        m_freeSlots[static_cast<std::size_t>(i)] = OBJECT_CAPACITY - 1 - i;
    m_freeSlotCount = OBJECT_CAPACITY;
    m_listedEnd = 0;
    m_listedGaps = 0;
    const int chunks = static_cast<int>(m_chunks.size());
    for (int i = 0; i < chunks; ++i) {
        m_chunks[static_cast<std::size_t>(i)].count = 0;
        m_chunks[static_cast<std::size_t>(i)].next = i > BUCKET_COUNT && i + 1 < chunks ? i + 1 : NONE;
    }
    m_freeChunks = BUCKET_COUNT + 1;
    std::fill(m_marks.begin(), m_marks.end(), 0);
    m_overflowed = false;
}

bool SpatialIndex::worthScanning(int entries) const {
    return entries > OBJECT_CAPACITY || 100 * entries > SCAN_SHARE_PERCENT * m_listedEnd;
}

void SpatialIndex::scanList(const Object* mover, const Box& area, ObjectArray& found) const {
    for (int i = 0; i < m_listedEnd; ++i) {
        const Listed& listed = m_listed[static_cast<std::size_t>(i)];
        if (overlaps(area, listed.box) & (listed.object != mover))
            found.append(listed.object);
    }
}

void SpatialIndex::appendInListOrder(const Object* mover, int* contacts, int count, ObjectArray& found) {
    if (count <= SORTED_CONTACTS) {
        for (int i = 1; i < count; ++i) {
            const int place = contacts[i];
            int j = i;
            for (; j > 0 && contacts[j - 1] > place; --j)
                contacts[j] = contacts[j - 1];
            contacts[j] = place;
        }
        for (int i = 0; i < count; ++i) {
            Object* object = m_listed[static_cast<std::size_t>(contacts[i])].object;
            if ((i == 0 || contacts[i] != contacts[i - 1]) && object != mover)
                found.append(object);
        }
        return;
    }
    int first = LIST_CAPACITY / MARK_BITS;
    int last = 0;
    for (int i = 0; i < count; ++i) {
        const int word = contacts[i] / MARK_BITS;
        m_marks[static_cast<std::size_t>(word)] |= std::uint64_t{1} << (contacts[i] % MARK_BITS);
        first = std::min(first, word);
        last = std::max(last, word);
    }
    for (int word = first; word <= last; ++word) {
        std::uint64_t marks = m_marks[static_cast<std::size_t>(word)];
        m_marks[static_cast<std::size_t>(word)] = 0;
        for (; marks; marks &= marks - 1) {
            Object* object = m_listed[static_cast<std::size_t>(word * MARK_BITS + __builtin_ctzll(marks))].object;
            if (object != mover)
                found.append(object);
        }
    }
}

void SpatialIndex::find(const Object* mover, const Rect& area, ObjectArray& found) {
    const Box box = boxOf(area);
    // A box of negative size or not a number is rare enough to be left to the rule in full, over
    // the objects themselves.
    if (m_overflowed || !isUpright(box)) {
        m_scan.find(mover, area, found);
        return;
    }
    Squares squares{};
    if (!squaresOf(box, squares)) {
        scanList(mover, box, found);
        return;
    }
    // The buckets with entries, and how many entries they hold in all.
    int buckets[MAX_SQUARES + 1];
    int count = 0;
    int entries = 0;
    const auto take = [&](int bucket) {
        const int held = m_chunks[static_cast<std::size_t>(bucket)].count;
        buckets[count] = bucket;
        count += held > 0;
        entries += held;
    };
    for (int row = squares.top; row <= squares.bottom; ++row)
        for (int column = squares.left; column <= squares.right; ++column)
            take(bucketOf(column, row));
    take(EVERYWHERE_BUCKET);
    if (worthScanning(entries)) {
        scanList(mover, box, found);
        return;
    }
    // Every entry is tested where it lies and its place in the list written down; only a match
    // moves on.
    int* contacts = m_contacts.data();
    int contactCount = 0;
    for (int i = 0; i < count; ++i) {
        const Chunk* chunk = &m_chunks[static_cast<std::size_t>(buckets[i])];
        int left = chunk->count;
        int inChunk = std::min(left, CHUNK_SIZE);
        for (;;) {
            for (int e = 0; e < inChunk; ++e) {
                contacts[contactCount] = chunk->entries[e].listed;
                contactCount += overlaps(box, chunk->entries[e].box);
            }
            left -= inChunk;
            if (left == 0)
                break;
            chunk = &m_chunks[static_cast<std::size_t>(chunk->next)];
            // Only the first chunk after a bucket's own can be partly full.
            inChunk = (left - 1) % CHUNK_SIZE + 1;
        }
    }
    appendInListOrder(mover, contacts, contactCount, found);
}

} // namespace mv
