/*
 * Files each object under the squares its box covers, hashed into a fixed set of buckets, so that
 * a search reads just the buckets its area covers. A placement remembers the squares an object was
 * filed under, which is how update and remove find its entries after it has moved. Objects that
 * squaresOf turns down go on one shared list that is added to every search answered by squares.
 * Results are candidates by square, not tested overlaps.
 */
#include <morvane/world/SpatialIndex.h>

#include <morvane/world/Object.h>

#include <algorithm>
#include <cmath>

namespace mv {

SpatialIndex::SpatialIndex()
    : m_nextOrder(0), m_placements(), m_buckets(BUCKET_COUNT), m_everywhere(), m_scratch() {}

bool SpatialIndex::squaresOf(const Rect& area, Squares& squares) {
    const float left = area.getTopLeft().getX();
    const float top = area.getTopLeft().getY();
    const float right = left + area.getWidth();
    const float bottom = top + area.getHeight();
    // The far edges are tested too, because a finite corner plus a finite size can overflow to
    // infinity.
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom))
        return false;
    // Closed boxes: a box whose edge lies on a square's border is in the squares on both sides.
    squares.left = static_cast<long long>(std::floor(std::min(left, right) / SQUARE_SIZE));
    // Floor, not truncation, keeps squares even across zero: x from -1 to 10 covers columns -1 to
    // 1, as -0.125 floors to -1.
    squares.right = static_cast<long long>(std::floor(std::max(left, right) / SQUARE_SIZE));
    squares.top = static_cast<long long>(std::floor(std::min(top, bottom) / SQUARE_SIZE));
    squares.bottom = static_cast<long long>(std::floor(std::max(top, bottom) / SQUARE_SIZE));
    // Both ends are counted: 8 columns by 8 rows make 64 and still fit, while 9 by 8 make 72 and
    // do not.
    const long long count = (squares.right - squares.left + 1) * (squares.bottom - squares.top + 1);
    return count > 0 && count <= MAX_SQUARES;
}

std::size_t SpatialIndex::bucketOf(long long column, long long row) {
    const std::uint64_t key = static_cast<std::uint64_t>(column) * 0x9E3779B97F4A7C15ull
                            ^ static_cast<std::uint64_t>(row) * 0xC2B2AE3D27D4EB4Full;
    // Folds the high bits into the low ones, since the remainder by 4096 keeps the low 12 bits
    // alone. Distant squares may share a bucket, which merely adds candidates.
    return static_cast<std::size_t>((key ^ (key >> 29)) % BUCKET_COUNT);
}

void SpatialIndex::erase(std::vector<Entry>& entries, Object* object) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].object == object) {
            // The last entry fills the gap, so a bucket loses its insertion order; candidates
            // sorts by the order number to restore it.
            entries[i] = entries.back();
            entries.pop_back();
            return;
        }
    }
}

void SpatialIndex::place(Object* object, Placement& placement) {
    const Entry entry{object, placement.order};
    placement.everywhere = !squaresOf(rectAtPosition(object, object->getPosition()), placement.squares);
    if (placement.everywhere) {
        m_everywhere.push_back(entry);
        return;
    }
    const Squares& s = placement.squares;
    for (long long row = s.top; row <= s.bottom; ++row)
        for (long long column = s.left; column <= s.right; ++column) {
            std::vector<Entry>& bucket = m_buckets[bucketOf(column, row)];
            // Two squares of one box may share a bucket; the box is listed there once.
            if (std::none_of(bucket.begin(), bucket.end(), [object](const Entry& e) { return e.object == object; }))
                bucket.push_back(entry);
        }
}

// Works from the recorded squares, as the object's box may have changed since. Where two squares
// share a bucket, the second erase finds nothing and does no harm.
void SpatialIndex::unplace(Object* object, const Placement& placement) {
    if (placement.everywhere) {
        erase(m_everywhere, object);
        return;
    }
    const Squares& s = placement.squares;
    for (long long row = s.top; row <= s.bottom; ++row)
        for (long long column = s.left; column <= s.right; ++column)
            erase(m_buckets[bucketOf(column, row)], object);
}

void SpatialIndex::insert(Object* object) {
    Placement& placement = m_placements[object];
    // Given once and kept by update, so a moved object holds its turn in the results.
    placement.order = m_nextOrder++;
    place(object, placement);
}

void SpatialIndex::remove(Object* object) {
    const auto found = m_placements.find(object);
    if (found == m_placements.end())
        return;
    unplace(object, found->second);
    m_placements.erase(found);
}

void SpatialIndex::update(Object* object) {
    const auto found = m_placements.find(object);
    if (found == m_placements.end())
        return;
    Placement& placement = found->second;
    Squares now{};
    const bool everywhere = !squaresOf(rectAtPosition(object, object->getPosition()), now);
    const Squares& was = placement.squares;
    // Entries hold no coordinates, so a move within the same squares leaves nothing stale: a box
    // from x 1 to 2 moved to 3 to 4 stays in column 0.
    if (everywhere == placement.everywhere
        && (everywhere || (now.left == was.left && now.top == was.top && now.right == was.right && now.bottom == was.bottom)))
        return;
    // Must come before place, which overwrites the squares that unplace reads.
    unplace(object, placement);
    place(object, placement);
}

// The order counter runs on, so objects inserted later still sort in insertion order.
void SpatialIndex::clear() {
    m_placements.clear();
    for (std::vector<Entry>& bucket : m_buckets)
        bucket.clear();
    m_everywhere.clear();
}

bool SpatialIndex::candidates(const Rect& area, std::vector<Object*>& found) {
    found.clear();
    Squares s{};
    if (!squaresOf(area, s))
        return false;
    m_scratch.assign(m_everywhere.begin(), m_everywhere.end());
    for (long long row = s.top; row <= s.bottom; ++row)
        for (long long column = s.left; column <= s.right; ++column) {
            const std::vector<Entry>& bucket = m_buckets[bucketOf(column, row)];
            m_scratch.insert(m_scratch.end(), bucket.begin(), bucket.end());
        }
    // An object met in several buckets has the same order number each time, so sorting also brings
    // its copies together, and the loop below can drop repeats by looking one entry back.
    std::sort(m_scratch.begin(), m_scratch.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    for (std::size_t i = 0; i < m_scratch.size(); ++i)
        if (i == 0 || m_scratch[i].object != m_scratch[i - 1].object)
            found.push_back(m_scratch[i].object);
    return true;
}

} // namespace mv
