#include "backend/web/WebFrameLoop.h"

#include "backend/web/WebFrameSchedule.h"
#include "backend/web/WebPage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace mv {

namespace {

struct Loop {
    WebFrameSchedule schedule;
    WebFrameLoop::Frame frame;
    void* context;
};

void onAnimationFrame(void* state) {
    Loop& loop = *static_cast<Loop*>(state);
    const double start = emscripten_get_now();
    if (!loop.schedule.isDue(start))
        return;
    const bool goOn = loop.frame(loop.context);
    WebPage::noteStep(start, emscripten_get_now() - start);
    if (!goOn)
        emscripten_cancel_main_loop();
}

} // namespace

void WebFrameLoop::run(double periodMs, Frame frame, void* context) {
    // Lives as long as the page: the browser calls back into it after main has gone.
    static Loop loop{WebFrameSchedule(periodMs), frame, context};
    // A rate of 0 follows the browser's animation frames.
    emscripten_set_main_loop_arg(onAnimationFrame, &loop, 0, 1);
    // Only reached if the loop could not take over main.
    std::abort();
}

} // namespace mv
