#ifndef MORVANE_BACKEND_AUDIO_NOTHROW_H
#define MORVANE_BACKEND_AUDIO_NOTHROW_H

namespace mv {

// The audio devices' calls let nothing the libraries throw (std::bad_alloc for a sound too long
// for memory, a decoder's own failure) out into the game.

template <typename Call>
void quietly(Call call) {
    try {
        call();
    } catch (...) {
    }
}

template <typename Result, typename Call>
Result answerOr(Result fallback, Call call) {
    try {
        return call();
    } catch (...) {
        return fallback;
    }
}

} // namespace mv

#endif
