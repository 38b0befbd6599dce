/*
 * Keeps a handle, a label and a play count, and hands the device work to AudioHandle with the
 * SOUND calls.
 */
#include <morvane/audio/Sound.h>

#include "audio/AudioHandle.h"
#include "core/Names.h"

#include <string>

namespace mv {

Sound::Sound() : m_handle(-1), m_label(emptyName()), m_playCount(0) {}

Sound::~Sound() { AudioHandle::release(m_handle, AudioHandle::SOUND); }

int Sound::loadAudio(std::string fileName) { return AudioHandle::load(fileName, m_handle, m_playCount, AudioHandle::SOUND); }

std::string Sound::getLabel() const { return *m_label; }
void Sound::setLabel(std::string label) { m_label = internName(label); }
// 0 is a valid handle; only a negative one means that nothing is loaded.
bool Sound::isLoaded() const { return m_handle >= 0; }

// Before a successful load this changes nothing, the count included.
void Sound::play(bool loop) { AudioHandle::play(m_handle, loop, m_playCount, AudioHandle::SOUND); }
void Sound::stop() { AudioHandle::stop(m_handle, AudioHandle::SOUND); }

int Sound::getPlayCount() const { return m_playCount; }

} // namespace mv
