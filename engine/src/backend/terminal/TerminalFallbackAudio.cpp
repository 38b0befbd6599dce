/*
 * Answers the calls of an audio device without making a sound. Loading only checks that the file
 * can be read, and each opened piece of music has one playing flag, found by the number openMusic
 * returned.
 */
#include "backend/terminal/TerminalFallbackAudio.h"

#include <unistd.h>

namespace mv {

namespace {

bool isReadable(const char* fileName) { return fileName && access(fileName, R_OK) == 0; }

} // namespace

// The count before the increment is the number handed out: 0, then 1, with -1 for a null name or
// an unreadable file.
int TerminalFallbackAudio::loadSound(const char* fileName) { return isReadable(fileName) ? m_soundCount++ : -1; }

void TerminalFallbackAudio::releaseSound(int) {}

void TerminalFallbackAudio::playSound(int, bool) {}

void TerminalFallbackAudio::stopSound(int) {}

int TerminalFallbackAudio::openMusic(const char* fileName) {
    if (!isReadable(fileName))
        return -1;
    m_musicPlaying.push_back(false);
    return static_cast<int>(m_musicPlaying.size()) - 1;
}

// The flag stays in the vector, since removing it would shift the numbers of pieces opened later.
void TerminalFallbackAudio::releaseMusic(int music) { stopMusic(music); }

void TerminalFallbackAudio::playMusic(int music, bool) {
    if (music >= 0 && music < static_cast<int>(m_musicPlaying.size()))
        m_musicPlaying[static_cast<std::size_t>(music)] = true;
}

void TerminalFallbackAudio::stopMusic(int music) {
    if (music >= 0 && music < static_cast<int>(m_musicPlaying.size()))
        m_musicPlaying[static_cast<std::size_t>(music)] = false;
}

bool TerminalFallbackAudio::isMusicPlaying(int music) const {
    return music >= 0 && music < static_cast<int>(m_musicPlaying.size()) && m_musicPlaying[static_cast<std::size_t>(music)];
}

} // namespace mv
