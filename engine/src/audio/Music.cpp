/*
 * Keeps a handle, a label and a play count, and leaves the work on the device to AudioHandle with
 * the MUSIC calls.
 */
#include <morvane/audio/Music.h>

#include "audio/AudioHandle.h"
#include "backend/audio/AudioDevices.h"
#include "core/Names.h"

#include <string>

namespace mv {

// The label starts at emptyName, so getLabel can dereference it before setLabel is called.
Music::Music() : m_handle(-1), m_label(emptyName()), m_playCount(0) {}

Music::~Music() { AudioHandle::release(m_handle, AudioHandle::MUSIC); }

int Music::loadAudio(std::string fileName) { return AudioHandle::load(fileName, m_handle, m_playCount, AudioHandle::MUSIC); }

std::string Music::getLabel() const { return *m_label; }
void Music::setLabel(std::string label) { m_label = internName(label); }
bool Music::isLoaded() const { return m_handle >= 0; }

void Music::play(bool loop) { AudioHandle::play(m_handle, loop, m_playCount, AudioHandle::MUSIC); }
void Music::stop() { AudioHandle::stop(m_handle, AudioHandle::MUSIC); }

// The handle is tested first, so the device is not asked about -1.
bool Music::isPlaying() const { return m_handle >= 0 && audioDevice().isMusicPlaying(m_handle); }
int Music::getPlayCount() const { return m_playCount; }

} // namespace mv
