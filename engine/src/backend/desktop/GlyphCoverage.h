#ifndef MORVANE_BACKEND_DESKTOP_GLYPHCOVERAGE_H
#define MORVANE_BACKEND_DESKTOP_GLYPHCOVERAGE_H

#include "backend/desktop/PixelRect.h"

#include <cstdint>
#include <vector>

namespace mv {

// Remembers where glyph quads went this frame, to tell whether a rectangle drawn now could paint
// over any of them. Over pixels that only the black clear colour has touched, a black background
// changes nothing, so the batch can leave it out.
class GlyphCoverage {
public:
    GlyphCoverage();

    // Until a screen size is set, every rectangle may overlap.
    void setScreenSize(unsigned int width, unsigned int height);
    void clear();
    // The id is what findOverlapping names the quad by.
    void add(const PixelRect& quad, std::uint32_t id);
    // False only when no pixel of the area can belong to a quad added since the last clear.
    bool mayOverlap(const PixelRect& area) const;
    // The ids of the quads added since the last clear that share a pixel with the area, each
    // once, replacing what the list held. False when the coverage cannot name them all: a
    // crowded part of the screen, or no screen size set.
    bool findOverlapping(const PixelRect& area, std::vector<std::uint32_t>& found) const;
    // The smallest part of the area that holds every pixel it shares with the quads added since
    // the last clear: the area clipped to the box around its overlaps with them (the whole area
    // when the coverage cannot tell). False when it shares no pixel with any of them.
    bool coveredPart(const PixelRect& area, PixelRect& part) const;

private:
    static constexpr int BUCKET_PIXELS = 16;
    static constexpr int BUCKET_CAPACITY = 12;
    // Buckets are found with a pixel of slack on every side, so that a quad is never missed at a
    // bucket's edge.
    static constexpr float SLACK = 1.0f;

    struct Bucket {
        std::uint8_t count;
        bool overflowed;
        std::uint32_t quads[BUCKET_CAPACITY];
    };

    struct Quad {
        PixelRect area;
        std::uint32_t id;
    };

    // The buckets the area touches, clamped to the screen; false when it lies wholly outside.
    bool bucketRange(const PixelRect& area, int& left, int& top, int& right, int& bottom) const;
    // The bucket holding a point, clamped to the screen.
    int bucketColumn(float x) const;
    int bucketRow(float y) const;
    // Calls visit once with each quad whose pixels the area shares, and the part they share;
    // false at the first crowded bucket.
    template <typename Visit>
    bool visitOverlaps(const PixelRect& area, Visit visit) const;

    int m_columns;
    int m_rows;
    std::vector<Bucket> m_buckets;
    std::vector<Quad> m_quads;
    std::vector<int> m_usedBuckets;
};

} // namespace mv

#endif
