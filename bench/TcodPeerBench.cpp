// libtcod drawing the full screen Morvane's draw benchmark draws, so that the benchmark can print
// a well-known library's frame time beside its own, measured on the same X server in the same run.
//
// Usage: morvane_tcod_peer_bench [--renderer opengl2|sdl2] [--frames N] [--font FILE]
//                                [--screenshot FILE.png] [--serve] [--below]
// Times N frames (300 by default, after 10 warm-up frames) and prints one line, e.g.
//   tcod-opengl2 frames=300 median_ms=9.81 mean_ms=10.02 tile=12x22 window=1920x1080 video=x11
// or, when libtcod cannot draw, one line on stderr and exit status 1. --screenshot saves the last
// frame, to see what was drawn. --serve draws a frame for each line of standard input instead and
// answers each with "drawn ms=<its time>", so that another benchmark can time it in turns with
// its own frames (bench/PeerProcess.h). --below puts the window under a 1920 x 1080 window in the
// screen's top left corner, such as Morvane's, on a screen of 1920 x 2160: X draws nothing of a
// covered window, so a frame there costs less, and frames timed in turns are only alike when
// neither window covers the other.
//
// The console is 160 x 48 tiles of 12 x 22 pixels that libtcod renders from Morvane's own font
// with its TrueType loader. 48 rows of 22.5 pixels, Morvane's cell, are not a tile size libtcod
// takes, so the console's 1056 rows are stretched to the window's 1080: libtcod then shades every
// pixel of a window as large as Morvane's. Every cell holds a printable character in one of the
// seven colours on black, as in Morvane's full-screen frame, and the content moves on by one cell
// every frame, as a game's would, so that no renderer can keep last frame's tiles.

#include "BenchSupport.h"

#include <libtcod/console.h>
#include <libtcod/console_types.h>
#include <libtcod/context.h>
#include <libtcod/context_init.h>
#include <libtcod/error.h>
#include <libtcod/tileset.h>
#include <libtcod/tileset_truetype.h>
#include <libtcod/version.h>

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int COLUMNS = 160;
constexpr int ROWS = 48;
constexpr int WINDOW_WIDTH = 1920;
constexpr int WINDOW_HEIGHT = 1080;
constexpr int TILE_WIDTH = WINDOW_WIDTH / COLUMNS;
// The whole pixel nearest below Morvane's 22.5-pixel cell.
constexpr int TILE_HEIGHT = WINDOW_HEIGHT / ROWS;
constexpr int WARM_UP_FRAMES = 10;
constexpr int PRINTABLE_FIRST = 33;
constexpr int PRINTABLE_COUNT = 94;

// Morvane's screen colours red to white, the seven its full-screen frame cycles through.
const TCOD_ColorRGBA CELL_COLORS[] = {
    {255, 0, 0, 255}, {0, 255, 0, 255},   {255, 255, 0, 255}, {0, 0, 255, 255},
    {255, 0, 255, 255}, {0, 255, 255, 255}, {255, 255, 255, 255},
};
constexpr int CELL_COLOR_COUNT = sizeof CELL_COLORS / sizeof CELL_COLORS[0];
const TCOD_ColorRGBA OPAQUE_BLACK = {0, 0, 0, 255};

struct Options {
    int renderer = TCOD_RENDERER_OPENGL2;
    const char* rendererName = "opengl2";
    int frames = 300;
    std::string font = std::string(MORVANE_SOURCE_DIR) + "/mv-font.ttf";
    // Where to save the last frame as a PNG file, to see what was drawn; none when empty.
    std::string screenshot;
    bool serve = false;
    bool below = false;
};

void printUsage() {
    std::fprintf(stderr, "usage: morvane_tcod_peer_bench [--renderer opengl2|sdl2] [--frames N] [--font FILE]\n"
                         "                               [--screenshot FILE.png] [--serve] [--below]\n");
}

bool readOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--renderer") == 0 && hasValue) {
            const char* name = argv[++i];
            if (std::strcmp(name, "opengl2") == 0)
                options.renderer = TCOD_RENDERER_OPENGL2;
            else if (std::strcmp(name, "sdl2") == 0)
                options.renderer = TCOD_RENDERER_SDL2;
            else
                return false;
            options.rendererName = name;
        } else if (std::strcmp(argv[i], "--frames") == 0 && hasValue) {
            options.frames = std::atoi(argv[++i]);
            if (options.frames < 1)
                return false;
        } else if (std::strcmp(argv[i], "--font") == 0 && hasValue) {
            options.font = argv[++i];
        } else if (std::strcmp(argv[i], "--serve") == 0) {
            options.serve = true;
        } else if (std::strcmp(argv[i], "--below") == 0) {
            options.below = true;
        } else if (std::strcmp(argv[i], "--screenshot") == 0 && hasValue) {
            options.screenshot = argv[++i];
        } else {
            return false;
        }
    }
    return true;
}

// Frame `frame` of the moving full screen: cell i shows what cell i + frame showed in frame 0.
void fillConsole(TCOD_Console& console, int frame) {
    for (int i = 0; i < console.w * console.h; ++i) {
        TCOD_ConsoleTile& tile = console.tiles[i];
        const int shifted = i + frame;
        tile.ch = PRINTABLE_FIRST + shifted % PRINTABLE_COUNT;
        tile.fg = CELL_COLORS[shifted % CELL_COLOR_COUNT];
        tile.bg = OPAQUE_BLACK;
    }
}

int fail(const char* what) {
    std::fprintf(stderr, "morvane_tcod_peer_bench: %s: %s\n", what, TCOD_get_error());
    return 1;
}

// One frame, timed from its first tile to the return of present, which swaps the window's buffers.
int drawFrame(TCOD_Context& context, TCOD_Console& console, int frame, double& milliseconds) {
    const Clock::time_point start = Clock::now();
    fillConsole(console, frame);
    if (TCOD_context_present(&context, &console, nullptr) < 0)
        return fail("presenting a frame failed");
    milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return 0;
}

int timeFrames(TCOD_Context& context, TCOD_Console& console, int frames, bench::FrameTimes& times) {
    std::vector<double> timed;
    timed.reserve(static_cast<std::size_t>(frames));
    for (int frame = 0; frame < WARM_UP_FRAMES + frames; ++frame) {
        double milliseconds = 0;
        if (drawFrame(context, console, frame, milliseconds) != 0)
            return 1;
        if (frame >= WARM_UP_FRAMES)
            timed.push_back(milliseconds);
    }
    times = bench::summariseFrameTimes(std::move(timed));
    return 0;
}

// Draws one frame for each line read from standard input and answers each with a line
// "drawn ms=<its time>", until the input ends: the benchmark that started this program then
// times libtcod's frames in turns with its own.
int serveFrames(TCOD_Context& context, TCOD_Console& console) {
    char request[256];
    for (int frame = 0; std::fgets(request, sizeof request, stdin); ++frame) {
        double milliseconds = 0;
        if (drawFrame(context, console, frame, milliseconds) != 0)
            return 1;
        std::printf("drawn ms=%.3f\n", milliseconds);
        std::fflush(stdout);
    }
    return 0;
}

// Whether the window lies where --below put it, wholly on the screen.
bool isBelowOnScreen(TCOD_Context& context) {
    SDL_Window* window = TCOD_context_get_sdl_window(&context);
    SDL_Rect screen{};
    int x = -1;
    int y = -1;
    if (window && SDL_GetDisplayBounds(0, &screen) == 0)
        SDL_GetWindowPosition(window, &x, &y);
    if (x == 0 && y == WINDOW_HEIGHT && screen.w >= WINDOW_WIDTH && screen.h >= 2 * WINDOW_HEIGHT)
        return true;
    std::fprintf(stderr,
                 "morvane_tcod_peer_bench: --below needs a screen of %d x %d or more for two windows, one above "
                 "the other; the screen is %d x %d and the window at %d, %d\n",
                 WINDOW_WIDTH, 2 * WINDOW_HEIGHT, screen.w, screen.h, x, y);
    return false;
}

int run(const Options& options, TCOD_Tileset& tileset, TCOD_Console& console) {
    TCOD_ContextParams params{};
    params.tcod_version = TCOD_COMPILEDVERSION;
    params.pixel_width = WINDOW_WIDTH;
    params.pixel_height = WINDOW_HEIGHT;
    params.columns = COLUMNS;
    params.rows = ROWS;
    params.renderer_type = options.renderer;
    params.tileset = &tileset;
    // Frames must not wait for the screen's refresh, as in Morvane's own benchmark.
    params.vsync = 0;
    params.window_title = "libtcod peer";
    if (options.below) {
        params.window_x = 0;
        params.window_y = WINDOW_HEIGHT;
        params.window_xy_defined = true;
    }
    TCOD_Context* context = nullptr;
    if (TCOD_context_new(&params, &context) < 0 || !context)
        return fail("no libtcod context");
    // libtcod falls back to another renderer when the one asked for cannot start; that one's
    // figure would be printed under the wrong name.
    if (TCOD_context_get_renderer_type(context) != options.renderer) {
        std::fprintf(stderr, "morvane_tcod_peer_bench: libtcod started renderer %d instead of %s\n",
                     TCOD_context_get_renderer_type(context), options.rendererName);
        TCOD_context_delete(context);
        return 1;
    }
    if (options.below && !isBelowOnScreen(*context)) {
        TCOD_context_delete(context);
        return 1;
    }
    if (options.serve) {
        const int result = serveFrames(*context, console);
        TCOD_context_delete(context);
        return result;
    }
    bench::FrameTimes times;
    int result = timeFrames(*context, console, options.frames, times);
    if (result == 0 && !options.screenshot.empty() &&
        TCOD_context_save_screenshot(context, options.screenshot.c_str()) < 0)
        result = fail("cannot save the last frame");
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(TCOD_context_get_sdl_window(context), &width, &height);
    // SDL's video driver tells whether the frames went to the X server, as Morvane's do.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string video = driver ? driver : "none";
    TCOD_context_delete(context);
    if (result != 0)
        return result;
    std::printf("tcod-%s frames=%d median_ms=%.2f mean_ms=%.2f tile=%dx%d window=%dx%d video=%s\n",
                options.rendererName, options.frames, times.medianMs, times.meanMs, TILE_WIDTH, TILE_HEIGHT, width,
                height, video.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!readOptions(argc, argv, options)) {
        printUsage();
        return 2;
    }
    TCOD_Tileset* tileset = TCOD_load_truetype_font_(options.font.c_str(), TILE_WIDTH, TILE_HEIGHT);
    if (!tileset)
        return fail(("cannot make tiles from " + options.font).c_str());
    TCOD_Console* console = TCOD_console_new(COLUMNS, ROWS);
    if (!console) {
        TCOD_tileset_delete(tileset);
        return fail("no console");
    }
    const int result = run(options, *tileset, *console);
    TCOD_console_delete(console);
    TCOD_tileset_delete(tileset);
    return result;
}
