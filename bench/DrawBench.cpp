// Frame times of the display's drawing paths on this machine (the world's costs are in
// morvane_world_bench).
//
// Usage: morvane_draw_bench [frames]   (default 60 timed frames after 10 warm-up frames)
// The drawing figures need an X server.
// Runs in a fresh temporary directory, so its log and font link never land where it is started.

#include "BenchSupport.h"

#include <morvane/display/Color.h>
#include <morvane/core/Constants.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/core/LogManager.h>
#include <morvane/world/WorldManager.h>

#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int WARM_UP_FRAMES = 10;

struct Figures {
    double medianMs = 0;
    double meanMs = 0;
};

Figures summarise(std::vector<double> milliseconds) {
    Figures figures;
    if (milliseconds.empty())
        return figures;
    std::sort(milliseconds.begin(), milliseconds.end());
    const std::size_t n = milliseconds.size();
    figures.medianMs = n % 2 ? milliseconds[n / 2] : (milliseconds[n / 2 - 1] + milliseconds[n / 2]) / 2;
    figures.meanMs = std::accumulate(milliseconds.begin(), milliseconds.end(), 0.0) / static_cast<double>(n);
    return figures;
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Frames back to back, each timed from its first drawing call to the return of its display.
Figures timeFrames(int frames, const std::function<void()>& frame) {
    for (int i = 0; i < WARM_UP_FRAMES; ++i)
        frame();
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) {
        const Clock::time_point start = Clock::now();
        frame();
        times.push_back(millisecondsSince(start));
    }
    return summarise(times);
}

struct Cell {
    mv::Vec2 position;
    char character;
    int color;
};

// The worst case the game can ask for: every cell holds a visible character.
std::vector<Cell> fullScreen(int columns, int rows) {
    std::vector<Cell> cells;
    for (int i = 0; i < columns * rows; ++i)
        cells.push_back(Cell{mv::Vec2(static_cast<float>(i % columns), static_cast<float>(i / columns)),
                             static_cast<char>(33 + i % 94), 1 + i % 7});
    return cells;
}

bool haveDisplay() {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        return false;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

void printRow(const char* name, const Figures& figures, int drawCalls, int quads) {
    std::printf("  %-46s %9.2f %9.2f %11d %8d\n", name, figures.medianMs, figures.meanMs, drawCalls, quads);
}

void printGoal(const char* name, double value, const char* goal, bool met) {
    std::printf("  %-28s %7.2f   goal %s: %s\n", name, value, goal, met ? "met" : "NOT MET");
}

void benchmarkDrawing(int frames) {
    mv::DisplayManager& display = mv::DisplayManager::getInstance();
    if (display.startUp() != 0) {
        std::printf("The display did not start (see morvane.log); drawing figures skipped.\n\n");
        return;
    }
    sf::RenderWindow& window = *display.getWindow();
    // Frames must not wait for the screen's refresh, or every path would measure the same.
    window.setVerticalSyncEnabled(false);
    mv::WorldManager::getInstance().setViewRect(
        mv::Rect(mv::Vec2(0, 0), static_cast<float>(display.getColumns()), static_cast<float>(display.getRows())));
    const std::vector<Cell> cells = fullScreen(display.getColumns(), display.getRows());
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));

    std::printf("Drawing: a full screen is %d x %d = %zu cells, each a printable character in a colour,\n",
                display.getColumns(), display.getRows(), cells.size());
    std::printf("in a %d x %d window; OpenGL renderer: %s.\n", display.getWidthPixels(), display.getHeightPixels(),
                renderer ? renderer : "unknown");
    std::printf("Each figure is over %d frames after %d warm-up frames; a frame is drawChar for every cell,\n",
                frames, WARM_UP_FRAMES);
    std::printf("then presentFrame (draw what was collected, display, clear), back to back.\n\n");
    std::printf("  %-46s %9s %9s %11s %8s\n", "frame", "median ms", "mean ms", "draw calls", "quads");

    auto drawCells = [&] {
        for (const Cell& cell : cells)
            display.drawChar(cell.position, cell.character, cell.color);
    };

    const Figures empty = timeFrames(frames, [&] { display.presentFrame(); });
    printRow("empty frame (presentFrame alone)", empty, display.getDrawCallCount(), display.getQuadCount());

    display.setDrawMode(mv::BATCHED);
    const Figures batched = timeFrames(frames, [&] {
        drawCells();
        display.presentFrame();
    });
    const int batchedCalls = display.getDrawCallCount();
    const int batchedQuads = display.getQuadCount();
    printRow("full screen, BATCHED (one triangle list)", batched, batchedCalls, batchedQuads);

    display.setDrawMode(mv::PER_CELL);
    const Figures reference = timeFrames(frames, [&] {
        drawCells();
        display.presentFrame();
    });
    printRow("full screen, PER_CELL (rectangle + text each)", reference, display.getDrawCallCount(), 0);
    display.setDrawMode(mv::BATCHED);

    // The least any single-call path could cost: the same number of quads, two per cell (its
    // background and one the size of its glyph), with no texture, built and drawn the same way.
    sf::Font font;
    font.loadFromFile(mv::FONT_FILE);
    const unsigned int size = display.getCharacterSize();
    const float width = mv::cellWidth();
    const float height = mv::cellHeight();
    std::vector<sf::Glyph> glyphs(128);
    for (int code = 33; code < 127; ++code)
        glyphs[static_cast<std::size_t>(code)] = font.getGlyph(static_cast<sf::Uint32>(code), size, true);
    std::vector<sf::Vertex> vertices;
    auto appendQuad = [&vertices](sf::FloatRect area, sf::Color color, sf::FloatRect texture) {
        const float right = area.left + area.width;
        const float bottom = area.top + area.height;
        const float u2 = texture.left + texture.width;
        const float v2 = texture.top + texture.height;
        vertices.emplace_back(sf::Vector2f(area.left, area.top), color, sf::Vector2f(texture.left, texture.top));
        vertices.emplace_back(sf::Vector2f(right, area.top), color, sf::Vector2f(u2, texture.top));
        vertices.emplace_back(sf::Vector2f(area.left, bottom), color, sf::Vector2f(texture.left, v2));
        vertices.emplace_back(sf::Vector2f(area.left, bottom), color, sf::Vector2f(texture.left, v2));
        vertices.emplace_back(sf::Vector2f(right, area.top), color, sf::Vector2f(u2, texture.top));
        vertices.emplace_back(sf::Vector2f(right, bottom), color, sf::Vector2f(u2, v2));
    };
    // The white texel the background quads sample when they share the glyph page's texture.
    const sf::FloatRect whiteTexel(1, 1, 0, 0);
    auto floorFrame = [&](const sf::Texture* texture) {
        vertices.clear();
        for (const Cell& cell : cells) {
            const float x = width * cell.position.getX();
            const float y = height * cell.position.getY();
            appendQuad(sf::FloatRect(x - width / 10, y + height / 5, width, height), sf::Color::Black, whiteTexel);
            const sf::Glyph& glyph = glyphs[static_cast<unsigned char>(cell.character) & 127];
            const sf::FloatRect& bounds = glyph.bounds;
            const sf::FloatRect page(glyph.textureRect);
            appendQuad(sf::FloatRect(x + bounds.left - 1, y + static_cast<float>(size) + bounds.top - 1, bounds.width + 2, bounds.height + 2),
                       mv::toScreenColor(cell.color), sf::FloatRect(page.left - 1, page.top - 1, page.width + 2, page.height + 2));
        }
        sf::RenderStates states;
        states.texture = texture;
        window.draw(vertices.data(), vertices.size(), sf::Triangles, states);
        window.display();
        window.clear(sf::Color::Black);
    };
    const Figures floor = timeFrames(frames, [&] { floorFrame(nullptr); });
    printRow("floor: one untextured call, 2 quads per cell", floor, 1, static_cast<int>(vertices.size() / 6));
    const Figures texturedFloor = timeFrames(frames, [&] { floorFrame(&font.getTexture(size)); });
    printRow("the same quads sampling the glyph page", texturedFloor, 1, static_cast<int>(vertices.size() / 6));

    std::printf("\n");
    const double speedUp = batched.medianMs > 0 ? reference.medianMs / batched.medianMs : 0;
    const double overFloor = floor.medianMs > 0 ? batched.medianMs / floor.medianMs : 0;
    printGoal("PER_CELL / BATCHED (median)", speedUp, ">= 5", speedUp >= 5);
    printGoal("BATCHED / floor (median)", overFloor, "<= 1.25", overFloor <= 1.25);
    std::printf("  %-28s %7.2f   (what texturing alone costs on this renderer)\n", "textured / untextured floor",
                floor.medianMs > 0 ? texturedFloor.medianMs / floor.medianMs : 0);
    std::printf("  quads per full screen, BATCHED: %d (%d glyphs + %d backgrounds that can change a pixel), %d draw call%s\n\n",
                batchedQuads, static_cast<int>(cells.size()), batchedQuads - static_cast<int>(cells.size()),
                batchedCalls, batchedCalls == 1 ? "" : "s");
    display.shutDown();
}

} // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    if (!bench::enterScratchDirectory({mv::FONT_FILE})) {
        std::fprintf(stderr, "morvane_draw_bench: cannot prepare a temporary directory with the font\n");
        return 1;
    }
    mv::LogManager::getInstance().startUp();
    std::printf("Morvane drawing benchmark (%d usable cores)\n\n", bench::usableCores());
    if (haveDisplay())
        benchmarkDrawing(frames);
    else
        std::printf("No X display (DISPLAY unset or unreachable): drawing figures skipped; try xvfb-run.\n\n");
    return 0;
}
