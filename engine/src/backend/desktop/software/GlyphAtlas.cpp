/*
 * Keeps the coverage bytes of glyphs, one entry for each character and sub-pixel offset, so that
 * each is drawn by the GPU once until the atlas is cleared. find() looks an entry up in a hash
 * table or makes one and queues its quad; drawQueued() then draws all queued quads into a texture,
 * and readBack() copies each glyph's inked box into m_ink. Until that has happened a new entry's
 * ink box is empty, so drawQueued() must come between find() and any use of the ink. clear() makes
 * all earlier indices void.
 */
#include "backend/desktop/software/GlyphAtlas.h"

#include "backend/desktop/QuadVertices.h"
#include "backend/desktop/SfmlCompat.h"

#include <SFML/OpenGL.hpp>

#include <algorithm>
#include <cmath>

namespace mv {

GlyphAtlas::GlyphAtlas()
    : m_slotSize(),
      m_columns(0),
      m_capacity(0),
      m_table(),
      m_entries(),
      m_firstQueued(0),
      m_vertices(),
      m_texture(),
      m_textureFailed(false),
      m_readBuffer(),
      m_ink() {}

GlyphAtlas::~GlyphAtlas() = default;

void GlyphAtlas::setSlotSize(sf::Vector2f largestQuad) {
    // One pixel more than the largest quad, for the part of a pixel it may start into its slot.
    m_slotSize = sf::Vector2i(static_cast<int>(std::ceil(largestQuad.x)) + 1,
                              static_cast<int>(std::ceil(largestQuad.y)) + 1);
    // A largest quad of 9.6 by 18 gives slots of 11 by 19. Slots larger than the texture give a
    // capacity of 0, and find() then refuses every glyph.
    m_columns = SIZE / std::max(m_slotSize.x, 1);
    m_capacity = m_columns * (SIZE / std::max(m_slotSize.y, 1));
    // A power of two, so that a mask can wrap the index, and at least twice the capacity, so that
    // a search meets an empty slot and ends.
    std::size_t tableSize = 16;
    while (tableSize < 2 * static_cast<std::size_t>(m_capacity))
        tableSize *= 2;
    m_table.assign(tableSize, Slot{EMPTY, 0});
    m_entries.clear();
    // Room for a full atlas is taken here, the ink at one byte for each pixel of each slot, so
    // that filling it later need not allocate.
    m_entries.reserve(static_cast<std::size_t>(m_capacity));
    m_vertices.reserve(6 * static_cast<std::size_t>(m_capacity));
    m_readBuffer.reserve(4 * static_cast<std::size_t>(SIZE) * SIZE);
    m_ink.reserve(static_cast<std::size_t>(m_capacity) * static_cast<std::size_t>(m_slotSize.x * m_slotSize.y));
    clear();
}

void GlyphAtlas::clear() {
    std::fill(m_table.begin(), m_table.end(), Slot{EMPTY, 0});
    m_entries.clear();
    m_firstQueued = 0;
    m_vertices.clear();
    m_ink.clear();
    // Slots are used again from the first, and a new glyph would otherwise blend with the old
    // one's pixels.
    if (m_texture)
        m_texture->clear(sf::Color::Transparent);
}

int GlyphAtlas::getEntryCount() const { return static_cast<int>(m_entries.size()); }

namespace {

std::uint64_t fractionKey(float fraction) {
    // Keeps the fraction within 16 bits: 0.25 becomes 16384, while 0.999999 rounds to 65536 and is
    // held at 65535, or it would spill into the next field of the key.
    const long long steps = std::llrint(static_cast<double>(fraction) * 65536.0);
    return static_cast<std::uint64_t>(std::min(std::max(steps, 0LL), 65535LL));
}

} // namespace

int GlyphAtlas::find(char character, float fractionX, float fractionY, const PixelRect& area,
                     const PixelRect& texture) {
    if (m_table.empty())
        return -1;
    // The character takes bits 32 to 39, the fractions the two 16-bit fields below. The cast to
    // unsigned char stops a negative char from filling the upper bits. The quad's size and texture
    // area are not part of the key: those of the first call are the ones drawn.
    const std::uint64_t key = static_cast<std::uint64_t>(static_cast<unsigned char>(character)) << 32 |
                              fractionKey(fractionX) << 16 | fractionKey(fractionY);
    const std::size_t mask = m_table.size() - 1;
    std::size_t at = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    while (m_table[at].key != EMPTY) {
        if (m_table[at].key == key)
            return m_table[at].entry;
        at = (at + 1) & mask;
    }
    const int index = static_cast<int>(m_entries.size());
    // Refused before anything is written, so that the table and the entries stay in step. A quad
    // too big for its slot would run into its neighbours.
    if (index >= m_capacity || area.width + 1 > static_cast<float>(m_slotSize.x) ||
        area.height + 1 > static_cast<float>(m_slotSize.y))
        return -1;
    m_table[at] = Slot{key, index};
    // Slots are filled row by row: with 12 columns, index 25 is column 1 of row 2. readBack()
    // relies on this order.
    const int left = index % m_columns * m_slotSize.x;
    const int top = index / m_columns * m_slotSize.y;
    m_entries.push_back(Entry{left, top, 0, 0, 0, 0, 0});

    // The quad starts the same fraction of a pixel into its slot as into the pixel it covers on
    // the screen, so that the rasteriser gives it the same pixels and smoothing.
    const PixelRect placed(static_cast<float>(left) + fractionX, static_cast<float>(top) + fractionY, area.width,
                           area.height);
    appendQuadVertices(m_vertices, placed, texture, sf::Color::White);
    return index;
}

bool GlyphAtlas::makeTexture() {
    if (m_texture)
        return true;
    // A failure is remembered, even past clear(), so that later frames do not try to make the
    // texture again.
    if (m_textureFailed)
        return false;
    m_texture.reset(new sf::RenderTexture());
    if (!sfml::resize(*m_texture, sf::Vector2u(SIZE, SIZE))) {
        m_texture.reset();
        m_textureFailed = true;
        return false;
    }
    m_texture->clear(sf::Color::Transparent);
    return true;
}

// Returns 0 when every entry has its ink, also when none was queued, and -1 otherwise.
int GlyphAtlas::drawQueued(const sf::Texture& page) {
    const int firstEntry = m_firstQueued;
    if (firstEntry == static_cast<int>(m_entries.size()))
        return 0;
    if (!makeTexture())
        return -1;
    sf::RenderStates states;
    states.texture = &page;
    m_texture->draw(m_vertices.data(), m_vertices.size(), sf::PrimitiveType::Triangles, states);
    // Finishes the drawing, which must be done before the pixels are read.
    m_texture->display();
    m_vertices.clear();
    m_firstQueued = static_cast<int>(m_entries.size());
    if (readBack(firstEntry))
        return 0;
    // Glyphs that could not be read back must not be found again.
    clear();
    return -1;
}

bool GlyphAtlas::readBack(int firstEntry) {
    // Entries run row by row, so the first new one has the highest slot and the last the lowest:
    // just the rows between are read.
    const int top = m_entries[static_cast<std::size_t>(firstEntry)].top;
    const int bottom = m_entries.back().top + m_slotSize.y;
    const int rows = bottom - top;
    m_readBuffer.resize(4 * static_cast<std::size_t>(SIZE) * static_cast<std::size_t>(rows));
    if (!m_texture->setActive(true))
        return false;
    // A render texture's rows lie bottom up in GL's memory: the picture's row r is GL's row
    // SIZE - 1 - r.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, SIZE - bottom, SIZE, rows, GL_RGBA, GL_UNSIGNED_BYTE, m_readBuffer.data());
    // The glyph is white, so its red channel is its ink.
    auto inkAt = [&](int x, int y) {
        // The buffer starts with the lowest row read, so picture row bottom - 1 is its row 0 and
        // row top is its last.
        return m_readBuffer[4 * (static_cast<std::size_t>(SIZE) * static_cast<std::size_t>(bottom - 1 - y) +
                                 static_cast<std::size_t>(x))];
    };
    for (std::size_t index = static_cast<std::size_t>(firstEntry); index < m_entries.size(); ++index) {
        Entry& entry = m_entries[index];
        // Starts as an inside-out box that each inked pixel widens. A glyph without ink leaves it
        // so, and the clamps below then give it width and height 0.
        int left = m_slotSize.x, right = 0, inkTop = m_slotSize.y, inkBottom = 0;
        for (int y = 0; y < m_slotSize.y; ++y)
            for (int x = 0; x < m_slotSize.x; ++x)
                if (inkAt(entry.left + x, entry.top + y)) {
                    left = std::min(left, x);
                    right = std::max(right, x + 1);
                    inkTop = std::min(inkTop, y);
                    inkBottom = std::max(inkBottom, y + 1);
                }
        entry.inkLeft = left;
        entry.inkTop = inkTop;
        entry.inkWidth = std::max(0, right - left);
        entry.inkHeight = std::max(0, inkBottom - inkTop);
        entry.inkOffset = m_ink.size();
        // The box is stored without gaps, row after row, from inkOffset on: a 5 by 7 box takes 35
        // bytes.
        for (int y = 0; y < entry.inkHeight; ++y)
            for (int x = 0; x < entry.inkWidth; ++x)
                m_ink.push_back(inkAt(entry.left + entry.inkLeft + x, entry.top + entry.inkTop + y));
    }
    return true;
}

const GlyphAtlas::Entry& GlyphAtlas::getEntry(int index) const { return m_entries[static_cast<std::size_t>(index)]; }

const std::uint8_t* GlyphAtlas::getInk() const { return m_ink.data(); }

} // namespace mv
