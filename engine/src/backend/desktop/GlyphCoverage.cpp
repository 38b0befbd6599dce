/*
 * Files glyph rectangles in a grid of square buckets over the screen, so that asking what an area
 * overlaps reads a few buckets instead of the whole list. setScreenSize has to come first, since
 * add stores nothing without buckets; after that, clear starts a new set, add fills it and the
 * queries read it. A bucket holds a fixed number of indices into m_quads, and one that overflows
 * makes the queries that reach it answer cautiously.
 */
#include "backend/desktop/GlyphCoverage.h"

#include <algorithm>
#include <cmath>

namespace mv {

GlyphCoverage::GlyphCoverage() : m_columns(0), m_rows(0), m_buckets(), m_quads(), m_usedBuckets() {}

void GlyphCoverage::setScreenSize(unsigned int width, unsigned int height) {
    // Rounded up, so a strip narrower than a bucket at the right or bottom edge still gets one.
    m_columns = static_cast<int>((width + BUCKET_PIXELS - 1) / BUCKET_PIXELS);
    m_rows = static_cast<int>((height + BUCKET_PIXELS - 1) / BUCKET_PIXELS);
    m_buckets.assign(static_cast<std::size_t>(m_columns * m_rows), Bucket{0, false, {}});
    m_quads.clear();
    m_usedBuckets.clear();
}

void GlyphCoverage::clear() {
    // Resets just the buckets that add touched, so the cost follows the glyphs and not the screen.
    // Old indices stay behind, unread while the count is 0.
    for (int index : m_usedBuckets) {
        m_buckets[static_cast<std::size_t>(index)].count = 0;
        m_buckets[static_cast<std::size_t>(index)].overflowed = false;
    }
    m_usedBuckets.clear();
    m_quads.clear();
}

int GlyphCoverage::bucketColumn(float x) const {
    // An overlap starting left of the screen floors to -1 or less and counts in column 0, where
    // bucketRange's clamping put it too.
    return std::min(std::max(static_cast<int>(std::floor(x / BUCKET_PIXELS)), 0), m_columns - 1);
}

int GlyphCoverage::bucketRow(float y) const {
    return std::min(std::max(static_cast<int>(std::floor(y / BUCKET_PIXELS)), 0), m_rows - 1);
}

bool GlyphCoverage::bucketRange(const PixelRect& area, int& left, int& top, int& right, int& bottom) const {
    left = static_cast<int>(std::floor((area.left - SLACK) / BUCKET_PIXELS));
    top = static_cast<int>(std::floor((area.top - SLACK) / BUCKET_PIXELS));
    right = static_cast<int>(std::floor((area.left + area.width + SLACK) / BUCKET_PIXELS));
    bottom = static_cast<int>(std::floor((area.top + area.height + SLACK) / BUCKET_PIXELS));
    // Tested before clamping, which would otherwise move an area wholly off the screen into the
    // border buckets.
    if (right < 0 || bottom < 0 || left >= m_columns || top >= m_rows)
        return false;
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, m_columns - 1);
    bottom = std::min(bottom, m_rows - 1);
    return true;
}

void GlyphCoverage::add(const PixelRect& quad, std::uint32_t id) {
    int left = 0, top = 0, right = 0, bottom = 0;
    if (m_buckets.empty() || !bucketRange(quad, left, top, right, bottom))
        return;
    const std::uint32_t index = static_cast<std::uint32_t>(m_quads.size());
    m_quads.push_back(Quad{quad, id});
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            const int at = row * m_columns + column;
            Bucket& bucket = m_buckets[static_cast<std::size_t>(at)];
            // True just before a bucket takes its first index, so each is listed once for clear to
            // find.
            if (bucket.count == 0 && !bucket.overflowed)
                m_usedBuckets.push_back(at);
            if (bucket.count < BUCKET_CAPACITY)
                bucket.quads[bucket.count++] = index;
            else
                bucket.overflowed = true;
        }
    }
}

// Calls visit once for each overlapping quad, with its id and the shared rectangle. False means an
// overflowed bucket was met, perhaps after some visits, so whatever the visitor gathered is
// incomplete.
template <typename Visit>
bool GlyphCoverage::visitOverlaps(const PixelRect& area, Visit visit) const {
    int left = 0, top = 0, right = 0, bottom = 0;
    if (!bucketRange(area, left, top, right, bottom))
        return true;
    const float areaRight = area.left + area.width;
    const float areaBottom = area.top + area.height;
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            const Bucket& bucket = m_buckets[static_cast<std::size_t>(row * m_columns + column)];
            if (bucket.overflowed)
                return false;
            for (int i = 0; i < bucket.count; ++i) {
                const Quad& quad = m_quads[bucket.quads[i]];
                const PixelRect& q = quad.area;
                const float l = std::max(area.left, q.left);
                const float t = std::max(area.top, q.top);
                const float r = std::min(areaRight, q.left + q.width);
                const float b = std::min(areaBottom, q.top + q.height);
                // Rectangles that only meet at an edge share no pixel centre. A quad stored in
                // several buckets is taken in the one holding the top-left corner of the overlap.
                if (l < r && t < b && bucketColumn(l) == column && bucketRow(t) == row)
                    visit(quad.id, PixelRect(l, t, r - l, b - t));
            }
        }
    }
    return true;
}

// Errs towards true: an overflowed bucket or a missing grid counts as an overlap.
bool GlyphCoverage::mayOverlap(const PixelRect& area) const {
    PixelRect ignored;
    return coveredPart(area, ignored);
}

// On false, found may hold part of the answer and must not be taken as complete. Ids come in
// bucket order, not in the order they were added.
bool GlyphCoverage::findOverlapping(const PixelRect& area, std::vector<std::uint32_t>& found) const {
    found.clear();
    if (m_buckets.empty())
        return false;
    return visitOverlaps(area, [&found](std::uint32_t id, const PixelRect&) { found.push_back(id); });
}

// Shrinks the area to the box around its overlaps: across 0 to 10, overlaps at 2 to 4 and 6 to 9
// give 2 to 9. Where the overlaps can't be told, the part stays the whole area and the result is
// true.
bool GlyphCoverage::coveredPart(const PixelRect& area, PixelRect& part) const {
    part = area;
    if (m_buckets.empty())
        return true;
    // Clipped exactly to the quads' own edges, so the part covers the same pixels of each quad
    // as the whole area would; the rest of the box around them is black either way.
    float partLeft = area.left + area.width;
    float partTop = area.top + area.height;
    float partRight = area.left;
    float partBottom = area.top;
    bool found = false;
    const bool complete = visitOverlaps(area, [&](std::uint32_t, const PixelRect& overlap) {
        found = true;
        // The box starts inside out, left edge at the area's right, so the first overlap sets all
        // four edges.
        partLeft = std::min(partLeft, overlap.left);
        partTop = std::min(partTop, overlap.top);
        partRight = std::max(partRight, overlap.left + overlap.width);
        partBottom = std::max(partBottom, overlap.top + overlap.height);
    });
    if (!complete)
        return true;
    if (found)
        part = PixelRect(partLeft, partTop, partRight - partLeft, partBottom - partTop);
    return found;
}

} // namespace mv
