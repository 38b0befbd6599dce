#ifndef MORVANE_BACKEND_DESKTOP_SOFTWARE_SHAREDIMAGERENDERER_H
#define MORVANE_BACKEND_DESKTOP_SOFTWARE_SHAREDIMAGERENDERER_H

#include "backend/desktop/CellRenderer.h"
#include "backend/desktop/QuadRenderer.h"
#include "backend/desktop/software/BandWorkers.h"
#include "backend/desktop/software/CellCanvas.h"
#include "backend/desktop/software/CellComposer.h"
#include "backend/desktop/software/SharedImage.h"

#include <cstdint>
#include <vector>

namespace mv {

// A frame composed straight into memory the X server shares, on a few threads, and put on the
// window by the server itself: no OpenGL at all, where a software rasteriser would spend longer
// uploading the picture and drawing it than composing it. For a window that shows the picture
// unscaled. A frame that cannot be composed (more different glyphs than the atlas holds) is drawn
// by the back end's quad way and shown by OpenGL.
class SharedImageRenderer : public CellRenderer, private BandWorkers::Job {
public:
    // The quad way outlives this renderer.
    SharedImageRenderer(sf::RenderWindow& window, const GlyphTable& glyphs, unsigned int screenWidth,
                        unsigned int screenHeight, QuadRenderer& quads);

    // False when the server cannot take shared pictures for this window (logged): the way
    // cannot be taken.
    bool isOpen() const;

    void draw(const std::vector<BatchedCell>& cells) override;
    void show() override;
    sf::Image capture() const override;
    void place(const sf::IntRect& box, sf::Vector2u windowSize) override;
    void repaintExposed() override;
    void waitUntilShown() override;
    const char* getName() const override;

private:
    static constexpr int PICTURES = 2;

    void run(int band, int thread) override;

    SharedImage m_image;
    CellComposer m_composer;
    BandWorkers m_workers;
    // A canvas a thread for each picture.
    std::vector<CellCanvas> m_canvases[PICTURES];
    // The bands each picture, and the window, are known to hold nothing but black in, a byte
    // each, since threads write them side by side. Bands black in both need no put.
    std::vector<std::uint8_t> m_blank[PICTURES];
    std::vector<std::uint8_t> m_windowBlank;
    QuadRenderer& m_quads;
    // The frame being drawn: its cells, and its picture (-1 when it went to quads).
    const std::vector<BatchedCell>* m_cells;
    int m_picture;
    sf::Vector2i m_corner;
    sf::Vector2u m_windowSize;
};

} // namespace mv

#endif
