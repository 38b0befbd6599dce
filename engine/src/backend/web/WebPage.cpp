/*
 * Carries calls from the engine's C++ into the page's JavaScript: each WebPage method hands its
 * arguments to an EM_JS function, whose body runs in the browser. Results land either in page
 * elements, looked up by id on each call and skipped when absent, or in window.morvane, which the
 * first call that needs it creates, so the recording calls may come in any order.
 */
#include "backend/web/WebPage.h"

#include <emscripten/emscripten.h>

namespace mv {

namespace {

// Steps kept for the timings: about half a minute of play.
constexpr int KEPT_STEPS = 1000;
// Events kept: a few frames' worth.
constexpr int KEPT_EVENTS = 200;

EM_JS(void, morvanePageShowNotice, (const char* text), {
    var notice = document.getElementById("notice");
    if (notice) {
        // UTF8ToString copies the C string out of the engine's memory, so the caller's buffer need
        // only last for the call. textContent shows it as plain text, markup included.
        notice.textContent = UTF8ToString(text);
        notice.hidden = false;
    }
});

EM_JS(void, morvanePageHideNotice, (), {
    var notice = document.getElementById("notice");
    if (notice)
        notice.hidden = true;
});

EM_JS(void, morvanePagePublishPicture, (double left, double top, double width, double height), {
    var page = window.morvane || (window.morvane = {});
    page.picture = {left : left, top : top, width : width, height : height};
});

// Later calls leave the first time standing.
EM_JS(void, morvanePageNoteFirstFrame, (), {
    var page = window.morvane || (window.morvane = {});
    if (page.firstFrameMs === undefined)
        page.firstFrameMs = performance.now();
});

// The typeof test keeps a build without Emscripten's AL object from throwing. With no current
// context the field becomes null, so call again once one exists.
EM_JS(void, morvanePageNoteAudio, (), {
    var page = window.morvane || (window.morvane = {});
    page.audio = typeof AL != "undefined" && AL.currentCtx ? AL.currentCtx.audioCtx : null;
});

// The count goes on rising after the arrays are full: after 1005 steps it is 1005, while starts[0]
// is the sixth step.
EM_JS(void, morvanePageNoteStep, (double startMs, double workMs, int kept), {
    var page = window.morvane || (window.morvane = {});
    var steps = page.steps || (page.steps = {count : 0, starts : [], work : []});
    steps.count++;
    steps.starts.push(startMs);
    steps.work.push(workMs);
    if (steps.starts.length > kept) {
        // Both arrays lose their oldest entry together, so one index means the same step in each.
        steps.starts.shift();
        steps.work.shift();
    }
});

EM_JS(void, morvanePageNoteEvent, (int kind, int key, int button, float x, float y, float wheel, int kept), {
    var page = window.morvane || (window.morvane = {});
    var events = page.events || (page.events = []);
    events.push({kind : kind, key : key, button : button, x : x, y : y, wheel : wheel});
    if (events.length > kept)
        events.shift();
});

// Does nothing when the page has set no such function on Module.
EM_JS(void, morvanePageSaveFiles, (), {
    if (Module.morvaneSaveFiles)
        Module.morvaneSaveFiles();
});

EM_JS(void, morvanePageShowGameOver, (const char* partingLine), {
    var page = window.morvane || (window.morvane = {});
    page.over = true;
    var canvas = document.getElementById("canvas");
    if (canvas)
        canvas.style.visibility = "hidden";
    var notice = document.getElementById("notice");
    if (notice) {
        var line = UTF8ToString(partingLine);
        // An empty string is false in JavaScript and picks the general sentence; "You won." gives
        // "You won. Reload the page to play again."
        notice.textContent = line ? line + " Reload the page to play again." : "The game is over. Reload the page to play again.";
        notice.hidden = false;
    }
});

} // namespace

void WebPage::showNotice(const char* text) { morvanePageShowNotice(text); }
void WebPage::hideNotice() { morvanePageHideNotice(); }
void WebPage::publishPicture(double left, double top, double width, double height) {
    morvanePagePublishPicture(left, top, width, height);
}
void WebPage::noteFirstFrame() { morvanePageNoteFirstFrame(); }
void WebPage::noteAudio() { morvanePageNoteAudio(); }
void WebPage::noteStep(double startMs, double workMs) { morvanePageNoteStep(startMs, workMs, KEPT_STEPS); }
void WebPage::noteEvent(int kind, int key, int button, float x, float y, float wheel) {
    morvanePageNoteEvent(kind, key, button, x, y, wheel, KEPT_EVENTS);
}
void WebPage::saveFiles() { morvanePageSaveFiles(); }
void WebPage::showGameOver() { morvanePageShowGameOver(""); }
void WebPage::showGameOver(const char* partingLine) { morvanePageShowGameOver(partingLine ? partingLine : ""); }

} // namespace mv
