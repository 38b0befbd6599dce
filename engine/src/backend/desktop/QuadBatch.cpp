/*
 * Turns a frame's cells into one triangle list, taking black backgrounds out of earlier glyph
 * quads where it can instead of painting them. The coverage names glyph quads by their index in
 * m_quads, so the two are filled in step and emptied together. What is left of a cut quad is a
 * linked list in m_pieces, linked by index because that vector may move as it grows. Drawing walks
 * quads and pieces into vertices, then empties the batch.
 */
#include "backend/desktop/QuadBatch.h"

#include "backend/desktop/QuadVertices.h"

#include <algorithm>

namespace mv {

namespace {

// Past this many pieces a glyph is no longer cut, and the background is drawn over it instead.
constexpr std::int32_t MAX_PIECES = 8;

} // namespace

QuadBatch::QuadBatch()
    : m_page(nullptr),
      m_whiteTexel(1.0f, 1.0f),
      m_quads(),
      m_pieces(),
      m_quadCount(0),
      m_targetClear(true),
      m_vertices(),
      m_coverage(),
      m_overlapping() {}

void QuadBatch::setPage(const sf::Texture* page) { m_page = page; }

void QuadBatch::setScreenSize(unsigned int width, unsigned int height) { m_coverage.setScreenSize(width, height); }

// Scales the part's offset and size from screen to texture. With an area 10 wide at 100 showing
// texture 10 wide at 40, a part at 104, 3 wide, shows 44 to 47.
PixelRect QuadBatch::textureUnder(const Quad& quad, const PixelRect& part) {
    const float scaleX = quad.texture.width / quad.area.width;
    const float scaleY = quad.texture.height / quad.area.height;
    return PixelRect(quad.texture.left + (part.left - quad.area.left) * scaleX,
                     quad.texture.top + (part.top - quad.area.top) * scaleY, part.width * scaleX,
                     part.height * scaleY);
}

bool QuadBatch::cut(Quad& quad, const PixelRect& area) {
    if (quad.firstPiece == NOTHING)
        return true;
    // The first cut turns the whole quad into a list of one piece, which matches its pieceCount of
    // 1.
    if (quad.firstPiece == WHOLE) {
        quad.firstPiece = static_cast<std::int32_t>(m_pieces.size());
        m_pieces.push_back(Piece{quad.area, NOTHING});
    }
    const float areaRight = area.left + area.width;
    const float areaBottom = area.top + area.height;
    std::int32_t previous = NOTHING;
    for (std::int32_t at = quad.firstPiece; at != NOTHING;) {
        const PixelRect piece = m_pieces[static_cast<std::size_t>(at)].area;
        const float pieceRight = piece.left + piece.width;
        const float pieceBottom = piece.top + piece.height;
        const float top = std::max(piece.top, area.top);
        const float bottom = std::min(pieceBottom, areaBottom);
        const float left = std::max(piece.left, area.left);
        const float right = std::min(pieceRight, areaRight);
        // Rectangles that only touch share no pixel, so the piece stays as it is.
        if (!(left < right && top < bottom)) {
            previous = at;
            at = m_pieces[static_cast<std::size_t>(at)].next;
            continue;
        }
        // What is left of the piece: full-width bands above and below the area, and the parts
        // beside it in between. Neighbouring cells' backgrounds abut, so bands keep the count low.
        PixelRect rest[4];
        // A 10 by 20 piece at (0, 0) cut by a 3 by 10 area at (4, 5) leaves four: rows 0 to 5,
        // rows 15 to 20, and columns 0 to 4 and 7 to 10 between them.
        int restCount = 0;
        if (piece.top < top)
            rest[restCount++] = PixelRect(piece.left, piece.top, piece.width, top - piece.top);
        if (bottom < pieceBottom)
            rest[restCount++] = PixelRect(piece.left, bottom, piece.width, pieceBottom - bottom);
        if (piece.left < left)
            rest[restCount++] = PixelRect(piece.left, top, left - piece.left, bottom - top);
        if (right < pieceRight)
            rest[restCount++] = PixelRect(right, top, pieceRight - right, bottom - top);
        // Tested before this piece is changed, so giving up leaves a sound list; pieces cut
        // earlier in the walk stay cut.
        if (quad.pieceCount - 1 + restCount > MAX_PIECES)
            return false;
        const std::int32_t next = m_pieces[static_cast<std::size_t>(at)].next;
        quad.pieceCount += restCount - 1;
        m_quadCount += restCount - 1;
        // The area hides this piece entirely, so it is unlinked. When the last one goes,
        // firstPiece becomes NOTHING and the quad draws nothing.
        if (restCount == 0) {
            if (previous == NOTHING)
                quad.firstPiece = next;
            else
                m_pieces[static_cast<std::size_t>(previous)].next = next;
            at = next;
            continue;
        }
        // The first remainder reuses the piece's slot; the others are appended and linked in
        // before the old next piece.
        m_pieces[static_cast<std::size_t>(at)].area = rest[0];
        for (int i = 1; i < restCount; ++i) {
            const std::int32_t added = static_cast<std::int32_t>(m_pieces.size());
            m_pieces.push_back(Piece{rest[i], next});
            m_pieces[static_cast<std::size_t>(at)].next = added;
            at = added;
        }
        previous = at;
        at = next;
    }
    return true;
}

void QuadBatch::addBackground(const PixelRect& area) {
    // A texture rectangle of no size gives all corners the same texel, so the one page serves
    // backgrounds too.
    if (!m_targetClear) {
        m_quads.push_back(Quad{area, PixelRect(m_whiteTexel.x, m_whiteTexel.y, 0, 0), sf::Color::Black, WHOLE, 1});
        ++m_quadCount;
        return;
    }
    bool cutEverywhere = m_coverage.findOverlapping(area, m_overlapping);
    if (cutEverywhere) {
        if (m_overlapping.empty())
            return;
        // The cut stands left of the &&, so it still runs for the remaining quads after one has
        // failed.
        for (std::uint32_t index : m_overlapping)
            cutEverywhere = cut(m_quads[index], area) && cutEverywhere;
    }
    if (cutEverywhere)
        return;
    // Only the part of it over earlier glyph quads can change a pixel.
    PixelRect part;
    if (m_coverage.coveredPart(area, part)) {
        m_quads.push_back(Quad{part, PixelRect(m_whiteTexel.x, m_whiteTexel.y, 0, 0), sf::Color::Black, WHOLE, 1});
        ++m_quadCount;
    }
}

void QuadBatch::addCell(const BatchedCell& cell) {
    if (!m_page)
        return;
    addBackground(cell.background);
    if (!cell.hasGlyph)
        return;
    // The id is the index the glyph gets on the next line. Added after the cell's own background,
    // which would otherwise cut it.
    m_coverage.add(cell.glyphArea, static_cast<std::uint32_t>(m_quads.size()));
    m_quads.push_back(Quad{cell.glyphArea, cell.glyphTexture, cell.color, WHOLE, 1});
    ++m_quadCount;
}

void QuadBatch::clear() {
    m_quads.clear();
    m_pieces.clear();
    m_quadCount = 0;
    m_coverage.clear();
    m_targetClear = true;
}

void QuadBatch::noteTargetDrawn() { m_targetClear = false; }

bool QuadBatch::isEmpty() const { return m_quads.empty(); }

int QuadBatch::draw(sf::RenderTarget& target) {
    m_vertices.clear();
    for (const Quad& quad : m_quads) {
        if (quad.firstPiece == WHOLE) {
            appendQuadVertices(m_vertices, quad.area, quad.texture, quad.color);
            continue;
        }
        for (std::int32_t at = quad.firstPiece; at != NOTHING; at = m_pieces[static_cast<std::size_t>(at)].next) {
            const PixelRect& piece = m_pieces[static_cast<std::size_t>(at)].area;
            appendQuadVertices(m_vertices, piece, textureUnder(quad, piece), quad.color);
        }
    }
    // Empties the batch even when there is no page; the vertices are already built. It also marks
    // the target clear, so the flag must be reset after it.
    clear();
    // Whatever was drawn now stays on the target, and the caller may draw there too.
    m_targetClear = false;
    if (m_vertices.empty() || !m_page)
        return 0;
    sf::RenderStates states;
    states.texture = m_page;
    target.draw(m_vertices.data(), m_vertices.size(), sf::PrimitiveType::Triangles, states);
    return 1;
}

int QuadBatch::getQuadCount() const { return m_quadCount; }

} // namespace mv
