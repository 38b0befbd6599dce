#ifndef MORVANE_BACKEND_WEB_WEBPAGE_H
#define MORVANE_BACKEND_WEB_WEBPAGE_H

namespace mv {

// What the back end tells the page around the canvas (shell.html): the notice over the
// picture, and window.morvane, where the page's own scripts and its tests read how the game is
// doing: when the first frame was shown, where the picture lies, the frame loop's timings, the
// audio output, the latest input events, and whether the game is over.
class WebPage {
public:
    // Shows a notice over the picture ("Loading...", a failure).
    static void showNotice(const char* text);
    static void hideNotice();
    // The picture's box in the canvas, in CSS pixels.
    static void publishPicture(double left, double top, double width, double height);
    // Records, once, the page's clock when the first frame with text was drawn.
    static void noteFirstFrame();
    // The audio output, once it exists (window.morvane.audio is its AudioContext).
    static void noteAudio();
    // One step of the frame loop: when it started and how long it ran, in milliseconds.
    static void noteStep(double startMs, double workMs);
    // An event the engine took from the back end (the latest are kept in window.morvane.events).
    static void noteEvent(int kind, int key, int button, float x, float y, float wheel);
    // Writes the saved files (the folder saved-files.js keeps in the browser) to the browser's
    // storage.
    static void saveFiles();
    // The picture goes and the page says the game is over and that reloading plays again.
    static void showGameOver();
    // The same, with the line the game left (its result) before how to play again.
    static void showGameOver(const char* partingLine);
};

} // namespace mv

#endif
