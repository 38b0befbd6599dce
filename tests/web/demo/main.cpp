// The web back end's demonstration page: a full 160 x 48 screen of cells stepped from the
// browser's animation frames, the title's text in a box over it, the pointer's cell marked, the
// last input named, a sound on P and music from the first key or click; Q or Escape ends it.
// Every event the back end delivers is also put on the page (window.morvane.events) for the
// browser test to read.

#include "backend/CellFrame.h"
#include "backend/web/WebBackend.h"
#include "backend/web/WebFrameLoop.h"

#include <morvane/core/Constants.h>
#include <morvane/core/LogManager.h>
#include <morvane/display/Color.h>

#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int COLUMNS = 160;
constexpr int ROWS = 48;
constexpr int BOX_LEFT = 40;
constexpr int BOX_TOP = 15;
constexpr int BOX_WIDTH = 80;
constexpr int BOX_HEIGHT = 16;

// Creates window.morvane and its events array on first use, keeping whichever the page has already
// made. The list holds at most the latest 200 events: pushing a 201st drops the oldest.
EM_JS(void, demoRecordEvent, (int kind, int key, int button, float x, float y, float wheel), {
    var page = window.morvane || (window.morvane = {});
    var events = page.events || (page.events = []);
    events.push({kind : kind, key : key, button : button, x : x, y : y, wheel : wheel});
    if (events.length > 200)
        events.shift();
});

// State carried from one animation frame to the next; runFrame gets it back through its context
// pointer.
struct Demo {
    mv::Backend* backend = nullptr;
    mv::CellFrame frame{COLUMNS, ROWS};
    int step = 0;
    // Handles from the audio device; a negative value means not loaded, which is what main tests
    // for.
    int eatSound = -1;
    int music = -1;
    // Outside the grid until the first MOUSE_MOVED, so no cell is marked before the pointer's
    // place is known.
    float pointerX = -10;
    float pointerY = -10;
    char lastInput[64] = "nothing yet";
};

// One cell per character, moving right from the given column, with no wrapping at the screen's
// edge.
void write(mv::CellFrame& frame, int column, int row, const char* text, int color) {
    for (int index = 0; text[index] != '\0'; ++index)
        frame.add(static_cast<float>(column + index), static_cast<float>(row), text[index], color);
}

// An odd remainder goes to the right: "Step 10" has 7 characters, so it starts at column (160 - 7)
// / 2 = 76, leaving 76 columns before it and 77 after.
void writeCentred(mv::CellFrame& frame, int row, const char* text, int color) {
    write(frame, (COLUMNS - static_cast<int>(std::strlen(text))) / 2, row, text, color);
}

// The sea: every cell of the screen, so that a frame is as full as the game's can be.
void drawSea(Demo& demo) {
    static const char waves[] = "~~-~~.~~";
    for (int row = 0; row < ROWS; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            // Each row shifts the pattern by three and every second step by one more, which makes
            // it drift left. Column 5, row 2, step 4 gives (5 + 6 + 2) % 8 = 5, the '.'. The 8
            // must stay equal to the length of waves.
            const int phase = (column + row * 3 + demo.step / 2) % 8;
            const int color = row % 4 == 0 ? mv::CYAN : mv::BLUE;
            demo.frame.add(static_cast<float>(column), static_cast<float>(row), waves[phase], color);
        }
    }
}

void drawTitle(Demo& demo) {
    mv::CellFrame& frame = demo.frame;
    for (int row = BOX_TOP; row < BOX_TOP + BOX_HEIGHT; ++row) {
        for (int column = BOX_LEFT; column < BOX_LEFT + BOX_WIDTH; ++column) {
            // The border falls on columns 40 and 119 and rows 15 and 30; the positions inside get
            // a space cell.
            const bool edge = row == BOX_TOP || row == BOX_TOP + BOX_HEIGHT - 1 || column == BOX_LEFT ||
                              column == BOX_LEFT + BOX_WIDTH - 1;
            frame.add(static_cast<float>(column), static_cast<float>(row), edge ? '#' : ' ', mv::MAGENTA);
        }
    }
    writeCentred(frame, BOX_TOP + 3, "S H A R K   T A N K", mv::YELLOW);
    writeCentred(frame, BOX_TOP + 6, "The web back end: every cell of the screen, from the browser's frames", mv::WHITE);
    writeCentred(frame, BOX_TOP + 8, "Move the mouse, click, press keys. P plays a sound. Q or Escape ends.", mv::GREEN);
    // Room for the 12 characters of the prefix, the 63 that lastInput can hold and the terminator.
    char line[96];
    std::snprintf(line, sizeof line, "Last input: %s", demo.lastInput);
    writeCentred(frame, BOX_TOP + 11, line, mv::CYAN);
    std::snprintf(line, sizeof line, "Step %d", demo.step);
    writeCentred(frame, BOX_TOP + 13, line, mv::RED);
}

// Returns false when the player asked to end.
bool handle(Demo& demo, const mv::InputEvent& event) {
    // Recorded before the switch, so the event that ends the demo and kinds with no case below
    // reach the page too.
    demoRecordEvent(event.kind, event.key, event.button, event.position.getX(), event.position.getY(),
                    event.wheelDelta);
    switch (event.kind) {
    case mv::InputEvent::KEY_PRESSED:
        std::snprintf(demo.lastInput, sizeof demo.lastInput, "key %d pressed", static_cast<int>(event.key));
        if (event.key == mv::Keyboard::P)
            demo.backend->getAudio().playSound(demo.eatSound, false);
        return event.key != mv::Keyboard::Q && event.key != mv::Keyboard::ESCAPE;
    case mv::InputEvent::KEY_RELEASED:
        std::snprintf(demo.lastInput, sizeof demo.lastInput, "key %d released", static_cast<int>(event.key));
        return true;
    case mv::InputEvent::MOUSE_PRESSED:
        std::snprintf(demo.lastInput, sizeof demo.lastInput, "button %d at %.1f, %.1f", static_cast<int>(event.button),
                      static_cast<double>(event.position.getX()), static_cast<double>(event.position.getY()));
        return true;
    // Leaves lastInput alone, since a stream of moves would at once overwrite the last key or
    // click.
    case mv::InputEvent::MOUSE_MOVED:
        demo.pointerX = event.position.getX();
        demo.pointerY = event.position.getY();
        return true;
    case mv::InputEvent::MOUSE_WHEEL:
        std::snprintf(demo.lastInput, sizeof demo.lastInput, "wheel %.1f", static_cast<double>(event.wheelDelta));
        return true;
    case mv::InputEvent::CLOSED:
        return false;
    default:
        return true;
    }
}

bool runFrame(void* context) {
    Demo& demo = *static_cast<Demo*>(context);
    mv::InputEvent event;
    bool goOn = true;
    // goOn is tested first, so nothing more is polled once an event has asked to end.
    while (goOn && demo.backend->pollEvent(event))
        goOn = handle(demo, event);
    if (!goOn) {
        demo.backend->close();
        return false;
    }
    // Without this the cells of earlier frames would pile up. The sea, the box and the pointer's
    // mark are then added from back to front.
    demo.frame.clear();
    drawSea(demo);
    drawTitle(demo);
    demo.frame.add(demo.pointerX, demo.pointerY, '@', mv::RED);
    demo.backend->present(demo.frame);
    // Counted after presenting, so the first frame shows step 0.
    ++demo.step;
    return true;
}

} // namespace

int main() {
    mv::LogManager::getInstance().startUp();
    // Static, so the pointer handed to the frame loop does not depend on main's stack frame.
    static Demo demo;
    demo.backend = mv::createWebBackend();
    mv::AudioDevice& audio = demo.backend->getAudio();
    demo.eatSound = audio.loadSound("sounds/eat.wav");
    demo.music = audio.openMusic("sounds/start-music.wav");
    // A missing sound is only logged; the demo goes on to open its screen.
    if (demo.eatSound < 0 || demo.music < 0)
        mv::LogManager::getInstance().logMessage("Demo: Failed to load the sounds.");
    audio.playMusic(demo.music, true);

    mv::BackendSettings settings;
    settings.title = "Shark Tank";
    if (demo.backend->open(settings) != 0)
        return 1;
    mv::WebFrameLoop::run(mv::FRAME_PERIOD_MS, runFrame, &demo);
}
