#ifndef MORVANE_BACKEND_WEB_WEBFRAMELOOP_H
#define MORVANE_BACKEND_WEB_WEBFRAMELOOP_H

namespace mv {

// A program's frame loop in a web page, where nothing may block: the browser calls back once
// for every animation frame it paints (none while the tab is hidden, so the tab then costs no
// CPU), and the loop runs one frame of the program in those the engine's step falls in. Each
// step's start and duration go to the page (WebPage::noteStep).
class WebFrameLoop {
public:
    // One frame of the program; false ends the loop.
    using Frame = bool (*)(void* context);

    // Starts the loop, a step every periodMs, and does not return: the program's main ends here
    // and the page's events drive it from now on. The context must outlive the loop.
    [[noreturn]] static void run(double periodMs, Frame frame, void* context);
};

} // namespace mv

#endif
