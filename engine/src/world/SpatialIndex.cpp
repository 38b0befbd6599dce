#include "world/SpatialIndex.h"

#include <morvane/core/Constants.h>

#include <algorithm>
#include <cmath>

namespace mv {

namespace {

// Searches whose buckets hold more entries than this share of the list scan it instead: walking
// the buckets would cost about as much, and the scan needs no merging.
constexpr int SCAN_SHARE_PERCENT = 40;

} // namespace

SpatialIndex::SpatialIndex(const ObjectArray& objects)
    : m_scan(objects),
      m_objects(objects),
      m_nextOrder(0),
      m_placements(4 * static_cast<std::size_t>(OBJECT_CAPACITY)),
      m_nodes(static_cast<std::size_t>(OBJECT_CAPACITY) * MAX_SQUARES),
      m_freeNodes(NO_NODE),
      m_buckets(BUCKET_COUNT + 1),
      m_contacts(OBJECT_CAPACITY),
      m_overflowed(false) {
    clear();
}

bool SpatialIndex::squaresOf(const Rect& area, Squares& squares) {
    const float left = area.getTopLeft().getX();
    const float top = area.getTopLeft().getY();
    // The far edges as the overlap rule computes them, in single precision.
    const float right = left + area.getWidth();
    const float bottom = top + area.getHeight();
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom))
        return false;
    // Closed boxes: a box whose edge lies on a square's border is in the squares on both sides.
    // Worked out in double and range-checked before any conversion to an integer.
    const double size = SQUARE_SIZE;
    const double first[2] = {std::floor(std::min(left, right) / size), std::floor(std::min(top, bottom) / size)};
    const double last[2] = {std::floor(std::max(left, right) / size), std::floor(std::max(top, bottom) / size)};
    for (int axis = 0; axis < 2; ++axis)
        if (std::fabs(first[axis]) > MAX_SQUARE_NUMBER || std::fabs(last[axis]) > MAX_SQUARE_NUMBER)
            return false;
    if ((last[0] - first[0] + 1) * (last[1] - first[1] + 1) > MAX_SQUARES)
        return false;
    squares.left = static_cast<long long>(first[0]);
    squares.top = static_cast<long long>(first[1]);
    squares.right = static_cast<long long>(last[0]);
    squares.bottom = static_cast<long long>(last[1]);
    return true;
}

int SpatialIndex::bucketOf(long long column, long long row) {
    const std::uint64_t key = static_cast<std::uint64_t>(column) * 0x9E3779B97F4A7C15ull
                            ^ static_cast<std::uint64_t>(row) * 0xC2B2AE3D27D4EB4Full;
    return static_cast<int>((key ^ (key >> 29)) % BUCKET_COUNT);
}

int SpatialIndex::bucketsOf(const Squares& s, int (&buckets)[MAX_SQUARES + 1]) {
    int count = 0;
    for (long long row = s.top; row <= s.bottom; ++row)
        for (long long column = s.left; column <= s.right; ++column) {
            const int bucket = bucketOf(column, row);
            // Two squares of one box may share a bucket; it is read once.
            if (std::find(buckets, buckets + count, bucket) == buckets + count)
                buckets[count++] = bucket;
        }
    return count;
}

int SpatialIndex::link(int bucket, Object* object, std::uint64_t order, const Rect& box) {
    const int node = m_freeNodes;
    m_freeNodes = m_nodes[static_cast<std::size_t>(node)].next;
    Bucket& b = m_buckets[static_cast<std::size_t>(bucket)];
    m_nodes[static_cast<std::size_t>(node)] = Node{object, order, box, NO_NODE, b.head, bucket, NO_NODE};
    if (b.head != NO_NODE)
        m_nodes[static_cast<std::size_t>(b.head)].previous = node;
    b.head = node;
    ++b.count;
    return node;
}

void SpatialIndex::unlink(int node) {
    Node& n = m_nodes[static_cast<std::size_t>(node)];
    Bucket& b = m_buckets[static_cast<std::size_t>(n.bucket)];
    (n.previous == NO_NODE ? b.head : m_nodes[static_cast<std::size_t>(n.previous)].next) = n.next;
    if (n.next != NO_NODE)
        m_nodes[static_cast<std::size_t>(n.next)].previous = n.previous;
    --b.count;
    n.next = m_freeNodes;
    m_freeNodes = node;
}

bool SpatialIndex::worthScanning(long long entries) const {
    return 100 * entries > static_cast<long long>(SCAN_SHARE_PERCENT) * m_objects.getCount();
}

void SpatialIndex::place(Object* object, Placement& placement, const Rect& box) {
    int buckets[MAX_SQUARES + 1];
    int count = 1;
    placement.everywhere = !squaresOf(box, placement.squares);
    if (placement.everywhere)
        buckets[0] = EVERYWHERE;
    else
        count = bucketsOf(placement.squares, buckets);
    placement.firstNode = NO_NODE;
    for (int i = count - 1; i >= 0; --i) {
        const int node = link(buckets[i], object, placement.order, box);
        m_nodes[static_cast<std::size_t>(node)].nextOfObject = placement.firstNode;
        placement.firstNode = node;
    }
}

void SpatialIndex::unplace(Placement& placement) {
    for (int node = placement.firstNode; node != NO_NODE;) {
        const int next = m_nodes[static_cast<std::size_t>(node)].nextOfObject;
        unlink(node);
        node = next;
    }
    placement.firstNode = NO_NODE;
}

void SpatialIndex::insert(Object* object) {
    if (m_placements.contains(object))
        return;
    // Each placed object holds at most MAX_SQUARES nodes, so the pool cannot run out.
    if (m_placements.size() >= static_cast<std::size_t>(OBJECT_CAPACITY)) {
        m_overflowed = true;
        return;
    }
    Placement& placement = m_placements.insert(object);
    placement.order = m_nextOrder++;
    place(object, placement, rectAtPosition(object, object->getPosition()));
}

void SpatialIndex::remove(Object* object) {
    Placement* placement = m_placements.find(object);
    if (!placement)
        return;
    unplace(*placement);
    m_placements.erase(object);
}

void SpatialIndex::update(Object* object) {
    Placement* placement = m_placements.find(object);
    if (!placement)
        return;
    const Rect box = rectAtPosition(object, object->getPosition());
    Squares now{};
    const bool everywhere = !squaresOf(box, now);
    if (everywhere == placement->everywhere && (everywhere || now == placement->squares)) {
        for (int node = placement->firstNode; node != NO_NODE; node = m_nodes[static_cast<std::size_t>(node)].nextOfObject)
            m_nodes[static_cast<std::size_t>(node)].box = box;
        return;
    }
    unplace(*placement);
    place(object, *placement, box);
}

void SpatialIndex::clear() {
    m_placements.clear();
    for (Bucket& bucket : m_buckets)
        bucket = Bucket();
    for (std::size_t i = 0; i < m_nodes.size(); ++i)
        m_nodes[i].next = i + 1 < m_nodes.size() ? static_cast<int>(i + 1) : NO_NODE;
    m_freeNodes = m_nodes.empty() ? NO_NODE : 0;
    m_overflowed = false;
}

void SpatialIndex::find(const Object* mover, const Rect& area, ObjectArray& found) {
    Squares squares{};
    if (m_overflowed || !squaresOf(area, squares)) {
        m_scan.find(mover, area, found);
        return;
    }
    int buckets[MAX_SQUARES + 1];
    int count = bucketsOf(squares, buckets);
    if (m_buckets[EVERYWHERE].count > 0)
        buckets[count++] = EVERYWHERE;
    long long entries = 0;
    for (int i = 0; i < count; ++i)
        entries += m_buckets[static_cast<std::size_t>(buckets[i])].count;
    if (worthScanning(entries)) {
        m_scan.find(mover, area, found);
        return;
    }
    // The buckets' entries are tested where they lie; the few that touch are then put in list
    // order, and an object met in several buckets is kept once.
    std::size_t contacts = 0;
    for (int i = 0; i < count; ++i)
        for (int node = m_buckets[static_cast<std::size_t>(buckets[i])].head; node != NO_NODE;) {
            const Node& n = m_nodes[static_cast<std::size_t>(node)];
            // The rule of touches(), with the box read from the node.
            if (rectsOverlap(area, n.box) && n.object != mover && n.object->getCollisionMode() != INTANGIBLE
                && contacts < m_contacts.size())
                m_contacts[contacts++] = Contact{n.order, n.object};
            node = n.next;
        }
    std::sort(m_contacts.begin(), m_contacts.begin() + static_cast<std::ptrdiff_t>(contacts),
              [](const Contact& a, const Contact& b) { return a.order < b.order; });
    for (std::size_t i = 0; i < contacts && !found.isFull(); ++i)
        if (i == 0 || m_contacts[i].object != m_contacts[i - 1].object)
            found.append(m_contacts[i].object);
}

} // namespace mv
