/*
 * Remembers the rectangles added since the last clear and reports which parts of a given area they
 * cover. A rectangle is stored once, and the screen buckets it touches hold its index, so a query
 * reads just the buckets under its area. overlappedParts returns a count, or -1 when it cannot
 * tell, and the caller must then assume overlap. setScreenSize has to come first, since add drops
 * rectangles while there are no buckets.
 */
#include "GlyphCoverage.h"

#include <algorithm>
#include <cmath>

namespace mv {

GlyphCoverage::GlyphCoverage() : m_columns(0), m_rows(0), m_buckets(), m_quads(), m_usedBuckets() {}

void GlyphCoverage::setScreenSize(unsigned int width, unsigned int height) {
    m_columns = static_cast<int>((width + BUCKET_PIXELS - 1) / BUCKET_PIXELS);
    m_rows = static_cast<int>((height + BUCKET_PIXELS - 1) / BUCKET_PIXELS);
    m_buckets.assign(static_cast<std::size_t>(m_columns * m_rows), Bucket{0, false, {}});
    m_quads.clear();
    m_usedBuckets.clear();
}

void GlyphCoverage::clear() {
    // Resets just the buckets in use, so the cost follows what was added and not the screen size.
    // Old indices may stay behind because count bounds the reads.
    for (int index : m_usedBuckets) {
        m_buckets[static_cast<std::size_t>(index)].count = 0;
        m_buckets[static_cast<std::size_t>(index)].overflowed = false;
    }
    m_usedBuckets.clear();
    m_quads.clear();
}

// Gives inclusive bucket indices clamped to the grid. False means the area lies wholly outside it,
// and the outputs are then left unclamped.
bool GlyphCoverage::bucketRange(const sf::FloatRect& area, int& left, int& top, int& right, int& bottom) const {
    left = static_cast<int>(std::floor((area.left - SLACK) / BUCKET_PIXELS));
    top = static_cast<int>(std::floor((area.top - SLACK) / BUCKET_PIXELS));
    right = static_cast<int>(std::floor((area.left + area.width + SLACK) / BUCKET_PIXELS));
    bottom = static_cast<int>(std::floor((area.top + area.height + SLACK) / BUCKET_PIXELS));
    if (right < 0 || bottom < 0 || left >= m_columns || top >= m_rows)
        return false;
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, m_columns - 1);
    bottom = std::min(bottom, m_rows - 1);
    return true;
}

void GlyphCoverage::add(const sf::FloatRect& quad) {
    int left = 0, top = 0, right = 0, bottom = 0;
    if (m_buckets.empty() || !bucketRange(quad, left, top, right, bottom))
        return;
    const std::uint32_t index = static_cast<std::uint32_t>(m_quads.size());
    m_quads.push_back(quad);
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            const int at = row * m_columns + column;
            Bucket& bucket = m_buckets[static_cast<std::size_t>(at)];
            // True on the first touch since clear, so a bucket is listed once however many quads
            // land in it.
            if (bucket.count == 0 && !bucket.overflowed)
                m_usedBuckets.push_back(at);
            if (bucket.count < BUCKET_CAPACITY)
                bucket.quads[bucket.count++] = index;
            else
                bucket.overflowed = true;
        }
    }
}

bool GlyphCoverage::mayOverlap(const sf::FloatRect& area) const {
    sf::FloatRect ignored;
    // With capacity 0 the first real overlap returns -1 before anything is written to ignored, so
    // nonzero covers both overlap and unknown.
    return overlappedParts(area, &ignored, 0) != 0;
}

int GlyphCoverage::overlappedParts(const sf::FloatRect& area, sf::FloatRect* parts, int capacity) const {
    if (m_buckets.empty())
        return -1;
    int left = 0, top = 0, right = 0, bottom = 0;
    if (!bucketRange(area, left, top, right, bottom))
        return 0;
    // A quad spanning several buckets is listed in each; keep it once.
    std::uint32_t found[BUCKET_CAPACITY * 4];
    int foundCount = 0;
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            const Bucket& bucket = m_buckets[static_cast<std::size_t>(row * m_columns + column)];
            // An index that did not fit could belong to an overlapping quad, so the whole query
            // gives up.
            if (bucket.overflowed)
                return -1;
            for (int i = 0; i < bucket.count; ++i) {
                const std::uint32_t quad = bucket.quads[i];
                if (std::find(found, found + foundCount, quad) != found + foundCount)
                    continue;
                // Clipped exactly to the quad's own edges, so the part covers the same pixels of
                // the quad as the whole area would. Rectangles that only meet at an edge share no
                // pixel centre.
                const sf::FloatRect& q = m_quads[quad];
                // For an area from 0 to 10 and a quad from 6 to 14, the part runs from 6 to 10 and
                // is 4 wide.
                const float partLeft = std::max(area.left, q.left);
                const float partTop = std::max(area.top, q.top);
                const float partRight = std::min(area.left + area.width, q.left + q.width);
                const float partBottom = std::min(area.top + area.height, q.top + q.height);
                if (!(partLeft < partRight && partTop < partBottom))
                    continue;
                // Checked after duplicates and misses are skipped, so only distinct overlaps use
                // up room. The parts array may already hold earlier entries when -1 comes back.
                if (foundCount >= capacity || foundCount >= BUCKET_CAPACITY * 4)
                    return -1;
                found[foundCount] = quad;
                parts[foundCount++] = sf::FloatRect(partLeft, partTop, partRight - partLeft, partBottom - partTop);
            }
        }
    }
    return foundCount;
}

} // namespace mv
