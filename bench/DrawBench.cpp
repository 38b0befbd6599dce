// Frame times of the desktop back end's ways of drawing a frame on this machine, beside the plain
// way of one text object a cell and floors no single-call way could beat (the world's costs are
// in morvane_world_bench).
//
// Usage: morvane_draw_bench [frames]   (default 60 timed frames after 10 warm-up frames)
// The drawing figures need an X server.
// Runs in a fresh temporary directory, so its log and font link never land where it is started.

#include "BenchSupport.h"
#include "EachCellDrawing.h"
#include "PeerProcess.h"

#include <morvane/core/Color.h>
#include <morvane/core/Constants.h>
#include <morvane/core/LogManager.h>
#include <morvane/display/DisplayManager.h>
#include <morvane/world/WorldManager.h>

#include "backend/CellGeometry.h"
#include "backend/desktop/DesktopBackend.h"
#include "backend/desktop/QuadVertices.h"
#include "backend/desktop/ScreenColor.h"
#include "backend/desktop/SfmlCompat.h"
#include "display/DisplayState.h"

#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int WARM_UP_FRAMES = 10;

using Figures = bench::FrameTimes;

Figures summarise(std::vector<double> milliseconds) { return bench::summariseFrameTimes(std::move(milliseconds)); }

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

// Several paths timed in turns of a few frames each, so that a change in the machine's load
// during the run weighs on all of them alike and their ratios hold within the run.
std::vector<Figures> timeFramesInTurns(int frames, const std::vector<std::function<void()>>& paths) {
    constexpr int FRAMES_A_TURN = 5;
    for (const std::function<void()>& frame : paths)
        for (int i = 0; i < WARM_UP_FRAMES; ++i)
            frame();
    std::vector<std::vector<double>> times(paths.size());
    for (int done = 0; done < frames; done += FRAMES_A_TURN)
        for (std::size_t path = 0; path < paths.size(); ++path)
            for (int i = done; i < std::min(frames, done + FRAMES_A_TURN); ++i) {
                const Clock::time_point start = Clock::now();
                paths[path]();
                times[path].push_back(millisecondsSince(start));
            }
    std::vector<Figures> figures;
    for (std::vector<double>& pathTimes : times)
        figures.push_back(summarise(std::move(pathTimes)));
    return figures;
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

// The desktop back end's ways, as they take their turns and are printed.
const mv::DesktopBackend::Drawing WAYS[] = {mv::DesktopBackend::SHARED_IMAGE, mv::DesktopBackend::COMPOSED,
                                            mv::DesktopBackend::QUADS};

// The way's renderer as the window takes it (a shared image the server refuses is composed).
std::string wayName(mv::DesktopBackend& desktop, mv::DesktopBackend::Drawing way) {
    desktop.setDrawing(way);
    const std::string name = desktop.getRenderer() ? desktop.getRenderer()->getName() : "nothing: no font";
    desktop.setDrawing(mv::DesktopBackend::CHEAPEST);
    return name;
}

// Every way for the first cells of the full screen, in turns: where composing starts to pay.
void benchmarkWays(mv::DisplayManager& display, mv::DesktopBackend& desktop, const std::vector<Cell>& cells,
                   int frames) {
    std::printf("Frames of part of the screen, each way (this window draws %s), median ms:\n\n",
                desktop.getRenderer() ? desktop.getRenderer()->getName() : "nothing: no font");
    std::printf("  %8s", "cells");
    for (const mv::DesktopBackend::Drawing way : WAYS)
        std::printf(" %14s", wayName(desktop, way).c_str());
    std::printf("\n");
    for (const std::size_t count : {std::size_t(250), std::size_t(500), std::size_t(1000), std::size_t(2000),
                                    std::size_t(4000), cells.size()}) {
        std::vector<std::function<void()>> paths;
        for (const mv::DesktopBackend::Drawing way : WAYS)
            paths.push_back([&display, &desktop, &cells, count, way] {
                desktop.setDrawing(way);
                for (std::size_t i = 0; i < count; ++i)
                    display.drawChar(cells[i].position, cells[i].character, cells[i].color);
                display.presentFrame();
                desktop.waitUntilShown();
            });
        std::printf("  %8zu", count);
        for (const Figures& figures : timeFramesInTurns(frames, paths))
            std::printf(" %14.2f", figures.medianMs);
        std::printf("\n");
    }
    desktop.setDrawing(mv::DesktopBackend::CHEAPEST);
    std::printf("\n");
}

void benchmarkDrawing(int frames) {
    mv::DisplayManager& display = mv::DisplayManager::getInstance();
    display.setBackend(mv::DESKTOP_BACKEND);
    if (display.startUp() != 0 || !mv::DesktopBackend::getOpen()) {
        std::printf("The display did not start (see morvane.log); drawing figures skipped.\n\n");
        return;
    }
    mv::DesktopBackend& desktop = *mv::DesktopBackend::getOpen();
    sf::RenderWindow& window = *display.getWindow();
    // Frames must not wait for the screen's refresh, or every path would measure the same.
    window.setVerticalSyncEnabled(false);
    mv::WorldManager::getInstance().setViewRect(
        mv::Rect(mv::Vec2(0, 0), static_cast<float>(display.getColumns()), static_cast<float>(display.getRows())));
    const std::vector<Cell> cells = fullScreen(display.getColumns(), display.getRows());
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string keptName = desktop.getRenderer() ? desktop.getRenderer()->getName() : "nothing: no font";

    std::printf("Drawing: a full screen is %d x %d = %zu cells, each a printable character in a colour,\n",
                display.getColumns(), display.getRows(), cells.size());
    std::printf("in a %d x %d window; OpenGL renderer: %s, so the window draws %s.\n", display.getWidthPixels(),
                display.getHeightPixels(), renderer ? renderer : "unknown", keptName.c_str());
    std::printf("Each figure is over %d frames after %d warm-up frames; a frame is drawChar for every cell,\n",
                frames, WARM_UP_FRAMES);
    std::printf("then presentFrame (the frame drawn, displayed), back to back; paths take turns. A shared\n");
    std::printf("image is put by the server while the next frame is composed; \"shown\" rows also wait, each\n");
    std::printf("frame, until the server has put it, as an OpenGL swap on this renderer does.\n\n");
    std::printf("  %-46s %9s %9s %11s %8s\n", "frame", "median ms", "mean ms", "draw calls", "quads");

    // The screen shifts by a cell every frame, as the peer's does, so that nothing can be kept
    // from one frame to the next.
    std::size_t shift = 0;
    auto drawCells = [&] {
        ++shift;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const Cell& from = cells[(i + shift) % cells.size()];
            display.drawChar(cells[i].position, from.character, from.color);
        }
    };

    // The plain way, kept as the reference: a rectangle and a text object a cell.
    sf::Font font;
    mv::sfml::openFont(font, mv::FONT_FILE);
    const unsigned int size = display.getCharacterSize();
    EachCellDrawing eachCell(font, size, mv::cellWidth(), mv::cellHeight());
    int referenceCalls = 0;
    const Figures reference = timeFrames(frames, [&] {
        drawCells();
        window.clear(sf::Color::Black);
        referenceCalls = eachCell.draw(mv::displayState().frame, window);
        window.display();
        mv::displayState().frame.clear();
    });

    // The least any single-call path could cost: two quads per cell, with no texture, built the
    // same way as the quads. The glyph-sized floor gives each cell its background and a quad the
    // size of its glyph; the cell-sized floor makes both quads the cell's size, which costs more
    // since most glyphs are smaller than their cell.
    const mv::CellGeometry geometry(mv::cellWidth(), mv::cellHeight());
    const float width = geometry.getWidth();
    const float height = geometry.getHeight();
    std::vector<sf::Glyph> glyphs(128);
    for (int code = 33; code < 127; ++code)
        glyphs[static_cast<std::size_t>(code)] = font.getGlyph(static_cast<std::uint32_t>(code), size, true);
    std::vector<sf::Vertex> vertices;
    // The white texel the background quads sample when they share the glyph page's texture.
    const mv::PixelRect whiteTexel(1, 1, 0, 0);
    enum class GlyphQuads { GLYPH_SIZED, CELL_SIZED };
    auto floorFrame = [&](const sf::Texture* texture, GlyphQuads glyphQuads) {
        vertices.clear();
        for (const Cell& cell : cells) {
            const float x = geometry.getLeft(cell.position.getX());
            const float y = geometry.getTop(cell.position.getY());
            const mv::PixelRect background(geometry.getBackgroundLeft(x), geometry.getBackgroundTop(y), width, height);
            mv::appendQuadVertices(vertices, background, whiteTexel, sf::Color::Black);
            const sf::Glyph& glyph = glyphs[static_cast<unsigned char>(cell.character) & 127];
            const mv::PixelRect bounds = mv::sfml::toPixelRect(glyph.bounds);
            const mv::PixelRect page = mv::sfml::toPixelRect(glyph.textureRect);
            const mv::PixelRect glyphArea = glyphQuads == GlyphQuads::CELL_SIZED
                ? mv::PixelRect(x, y, width, height)
                : mv::PixelRect(x + bounds.left - 1, y + static_cast<float>(size) + bounds.top - 1, bounds.width + 2,
                                bounds.height + 2);
            mv::appendQuadVertices(vertices, glyphArea,
                                   mv::PixelRect(page.left - 1, page.top - 1, page.width + 2, page.height + 2),
                                   mv::toScreenColor(cell.color));
        }
        sf::RenderStates states;
        states.texture = texture;
        window.clear(sf::Color::Black);
        window.draw(vertices.data(), vertices.size(), sf::PrimitiveType::Triangles, states);
        window.display();
    };
    enum class Wait { NO, UNTIL_SHOWN };
    auto engineFrame = [&](mv::DesktopBackend::Drawing way, Wait wait) {
        desktop.setDrawing(way);
        drawCells();
        display.presentFrame();
        if (wait == Wait::UNTIL_SHOWN)
            desktop.waitUntilShown();
    };
    // libtcod's OpenGL2 renderer drawing the same full screen, shifted a cell each frame, in a
    // window below ours on the same server, its frames timed in turns with ours.
    bench::PeerProcess tcod;
    std::vector<double> tcodMs;
#ifdef MORVANE_TCOD_PEER_BINARY
    tcod.start(MORVANE_TCOD_PEER_BINARY, {"--serve", "--below"}, 60);
#endif
    std::vector<std::function<void()>> paths = {
        [&] {
            if (tcod.drawFrame() == 0)
                tcodMs.push_back(tcod.getLastFrameMs());
        },
        [&] { display.presentFrame(); },
        [&] { floorFrame(nullptr, GlyphQuads::GLYPH_SIZED); },
        [&] { floorFrame(nullptr, GlyphQuads::CELL_SIZED); },
        [&] { floorFrame(&font.getTexture(size), GlyphQuads::GLYPH_SIZED); },
        [&] { engineFrame(mv::DesktopBackend::CHEAPEST, Wait::NO); },
    };
    for (const mv::DesktopBackend::Drawing way : WAYS)
        paths.push_back([&engineFrame, way] { engineFrame(way, Wait::UNTIL_SHOWN); });
    const std::vector<Figures> figures = timeFramesInTurns(frames, paths);
    const Figures& empty = figures[1];
    const Figures& floor = figures[2];
    const Figures& cellFloor = figures[3];
    const Figures& texturedFloor = figures[4];
    const Figures& keptFigures = figures[5];
    Figures keptShown = keptFigures;

    printRow("empty frame (presentFrame alone)", empty, 0, 0);
    // One more frame each way, for the counts (the last frame timed may have been another's).
    engineFrame(mv::DesktopBackend::CHEAPEST, Wait::UNTIL_SHOWN);
    printRow(("full screen, " + keptName + " (the window's way)").c_str(), keptFigures,
             desktop.getRenderer()->getDrawCallCount(), desktop.getRenderer()->getQuadCount());
    for (std::size_t way = 0; way < std::size(WAYS); ++way) {
        const std::string name = wayName(desktop, WAYS[way]);
        if (name == keptName)
            keptShown = figures[6 + way];
        engineFrame(WAYS[way], Wait::UNTIL_SHOWN);
        printRow(("full screen, " + name + ", shown").c_str(), figures[6 + way],
                 desktop.getRenderer()->getDrawCallCount(), desktop.getRenderer()->getQuadCount());
    }
    desktop.setDrawing(mv::DesktopBackend::CHEAPEST);
    const int floorQuads = 2 * static_cast<int>(cells.size());
    printRow("full screen, rectangle + text each cell", reference, referenceCalls, 0);
    printRow("floor: 2 untextured quads a cell, glyph-sized", floor, 1, floorQuads);
    printRow("floor: 2 untextured quads a cell, cell-sized", cellFloor, 1, floorQuads);
    printRow("glyph-sized floor sampling the glyph page", texturedFloor, 1, floorQuads);

    std::printf("\n");
    auto ratio = [](const Figures& a, const Figures& b) { return b.medianMs > 0 ? a.medianMs / b.medianMs : 0; };
    const double speedUp = ratio(reference, keptFigures);
    const double overFloor = ratio(keptFigures, floor);
    printGoal("each cell / the window's way", speedUp, ">= 5", speedUp >= 5);
    printGoal("the window's way / glyph floor", overFloor, "<= 0.85", overFloor <= 0.85);
    printGoal("the window's way, ms", keptFigures.medianMs, "< 33", keptFigures.medianMs < mv::FRAME_PERIOD_MS);
    printGoal("shown / glyph floor", ratio(keptShown, floor), "<= 0.85", ratio(keptShown, floor) <= 0.85);
    if (tcod.finish() == 0 && tcodMs.size() > static_cast<std::size_t>(WARM_UP_FRAMES)) {
        const Figures peer = summarise(std::vector<double>(tcodMs.begin() + WARM_UP_FRAMES, tcodMs.end()));
        std::printf("  %-28s %7.2f   (median ms of libtcod 1.18's OpenGL2 renderer, same screen; mean %.2f)\n",
                    "libtcod OpenGL2 peer", peer.medianMs, peer.meanMs);
        printGoal("the window's way / libtcod", ratio(keptFigures, peer), "<= 1", ratio(keptFigures, peer) <= 1);
        printGoal("shown / libtcod", ratio(keptShown, peer), "<= 1", ratio(keptShown, peer) <= 1);
    } else {
        std::printf("  libtcod OpenGL2 peer: no figure (%s)\n", tcod.getReason().c_str());
    }
    std::printf("  %-28s %7.2f   (what texturing alone costs on this renderer)\n", "textured / untextured floor",
                ratio(texturedFloor, floor));
    std::printf("\n");
    benchmarkWays(display, desktop, cells, frames);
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
