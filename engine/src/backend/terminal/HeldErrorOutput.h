#ifndef MORVANE_BACKEND_TERMINAL_HELDERROROUTPUT_H
#define MORVANE_BACKEND_TERMINAL_HELDERROROUTPUT_H

namespace mv {

// What the program writes on standard error while the terminal shows the picture would land on the
// picture and stay there, since only changed cells are redrawn: a library's warning, the audio
// device's notice. When standard error is the terminal the picture is in, it is held in a
// temporary file meanwhile and written out once the terminal is given back.
class HeldErrorOutput {
public:
    // Holds standard error when it is the terminal on terminalFd; otherwise leaves it alone.
    static void hold(int terminalFd);
    // Puts standard error back and writes out what was held. Async-signal-safe; does nothing when
    // nothing is held.
    static void release();
};

} // namespace mv

#endif
