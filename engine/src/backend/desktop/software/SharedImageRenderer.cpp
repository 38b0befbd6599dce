#include "backend/desktop/software/SharedImageRenderer.h"

#include "backend/desktop/SfmlCompat.h"

#include <algorithm>
#include <cstdint>

namespace mv {

namespace {

// Past a few threads composing waits on memory, not on arithmetic, and the display server, the
// rasteriser's own threads and the rest of the machine want cores too.
constexpr int MOST_THREADS = 4;

} // namespace

SharedImageRenderer::SharedImageRenderer(sf::RenderWindow& window, const GlyphTable& glyphs,
                                         unsigned int screenWidth, unsigned int screenHeight, QuadRenderer& quads)
    : CellRenderer(window),
      m_image(),
      m_composer(),
      m_workers(BandWorkers::usefulThreads(MOST_THREADS)),
      m_canvases(),
      m_blank(),
      m_windowBlank(),
      m_quads(quads),
      m_cells(nullptr),
      m_picture(-1),
      m_corner(0, 0),
      m_windowSize(window.getSize()) {
    m_composer.setGlyphs(&glyphs);
    m_composer.setScreenSize(screenWidth, screenHeight);
    // An X window is a number; elsewhere the handle means nothing to the shared picture, which
    // does not open there.
    const auto handle = static_cast<unsigned long>((std::uintptr_t)sfml::nativeHandle(window));
    if (!window.setActive(true) || m_image.open(handle, screenWidth, screenHeight) != 0)
        return;
    for (int picture = 0; picture < PICTURES; ++picture) {
        m_canvases[picture].resize(static_cast<std::size_t>(m_workers.getThreadCount()));
        for (CellCanvas& canvas : m_canvases[picture])
            canvas.setPicture(m_image.getPixels(picture), screenWidth, screenHeight, m_image.getRowPixels(),
                              m_image.getLayout());
        // Fresh shared memory is zero, which is black however the channels lie.
        m_blank[picture].assign(static_cast<std::size_t>(m_composer.getBandCount()), 1);
    }
    m_windowBlank.assign(static_cast<std::size_t>(m_composer.getBandCount()), 0);
}

bool SharedImageRenderer::isOpen() const { return m_image.isOpen(); }

void SharedImageRenderer::draw(const std::vector<BatchedCell>& cells) {
    if (!m_composer.prepare(cells)) {
        m_picture = -1;
        m_quads.draw(cells);
        recordDrawn(m_quads.getDrawCallCount(), m_quads.getQuadCount());
        return;
    }
    m_picture = m_image.beginPicture();
    m_cells = &cells;
    m_workers.run(*this, m_composer.getBandCount());
    m_cells = nullptr;
    // A picture of nothing but black counts for nothing, as a clear does.
    const int pictures = m_composer.getTop() < m_composer.getBottom() ? 1 : 0;
    recordDrawn(pictures, pictures);
}

void SharedImageRenderer::run(int band, int thread) {
    std::uint8_t& blank = m_blank[m_picture][static_cast<std::size_t>(band)];
    const bool empty = m_composer.isBandEmpty(band);
    if (empty && blank)
        return;
    m_composer.composeBand(*m_cells, band, m_canvases[m_picture][static_cast<std::size_t>(thread)]);
    blank = empty ? 1 : 0;
}

void SharedImageRenderer::show() {
    if (m_picture < 0) {
        // What the server has yet to put must not land over the frame OpenGL shows.
        m_image.finish();
        std::fill(m_windowBlank.begin(), m_windowBlank.end(), 0);
        CellRenderer::show();
        return;
    }
    const std::vector<std::uint8_t>& blank = m_blank[m_picture];
    int first = m_composer.getBandCount();
    int end = 0;
    for (int band = 0; band < m_composer.getBandCount(); ++band) {
        const std::size_t at = static_cast<std::size_t>(band);
        if (!(blank[at] && m_windowBlank[at])) {
            first = std::min(first, band);
            end = band + 1;
        }
        m_windowBlank[at] = blank[at];
    }
    const int height = static_cast<int>(m_composer.getHeight());
    m_image.put(m_corner.x, m_corner.y, m_windowSize.x, m_windowSize.y, first * CellCanvas::BAND_ROWS,
                std::min(height, end * CellCanvas::BAND_ROWS));
}

sf::Image SharedImageRenderer::capture() const {
    if (m_picture < 0)
        return CellRenderer::capture();
    // The window as the put leaves it: the picture at its corner, black around it.
    sf::Image image;
    sfml::resize(image, m_windowSize, sf::Color::Black);
    const CellCanvas::Layout layout = m_image.getLayout();
    const std::uint32_t* pixels = m_image.getPixels(m_picture);
    for (unsigned int y = 0; y < m_composer.getHeight(); ++y)
        for (unsigned int x = 0; x < m_composer.getWidth(); ++x) {
            const std::uint32_t pixel = pixels[y * m_image.getRowPixels() + x];
            const int windowX = m_corner.x + static_cast<int>(x);
            const int windowY = m_corner.y + static_cast<int>(y);
            if (windowX < static_cast<int>(m_windowSize.x) && windowY < static_cast<int>(m_windowSize.y))
                sfml::setPixel(image, sf::Vector2u(static_cast<unsigned int>(windowX), static_cast<unsigned int>(windowY)),
                               sf::Color(static_cast<std::uint8_t>(pixel >> layout.red),
                                         static_cast<std::uint8_t>(pixel >> layout.green),
                                         static_cast<std::uint8_t>(pixel >> layout.blue)));
        }
    return image;
}

void SharedImageRenderer::place(const sf::IntRect& box, sf::Vector2u windowSize) {
    m_corner = sfml::rectPosition(box);
    m_windowSize = windowSize;
    std::fill(m_windowBlank.begin(), m_windowBlank.end(), 0);
}

void SharedImageRenderer::repaintExposed() { m_image.repaintExposed(); }

void SharedImageRenderer::waitUntilShown() {
    if (m_picture < 0)
        CellRenderer::waitUntilShown();
    else
        m_image.waitUntilPut();
}

const char* SharedImageRenderer::getName() const { return "shared image"; }

} // namespace mv
