/*
 * Loads wave files into two lists, sounds and music, and plays them through OpenAL. The public
 * calls pick a list and hand it to shared private methods, so a handle is an index that means
 * something only within its own list. Clips loaded before the output opens keep their samples
 * until start passes them to prepare; with an open output, load does so at once. A clip whose
 * source is 0 has nothing to play, and play, stopClip and release then leave its source alone.
 */
#include "backend/web/WebAudioDevice.h"

#include <morvane/core/LogManager.h>

#include <AL/al.h>
#include <AL/alc.h>

namespace mv {

namespace {

// Two channels give a stereo format and any other count mono; any sample width but 16 bits is
// taken as 8.
ALenum formatOf(const WebWaveFile& wave) {
    if (wave.getChannels() == 2)
        return wave.getBitsPerSample() == 16 ? AL_FORMAT_STEREO16 : AL_FORMAT_STEREO8;
    return wave.getBitsPerSample() == 16 ? AL_FORMAT_MONO16 : AL_FORMAT_MONO8;
}

} // namespace

WebAudioDevice::WebAudioDevice() : m_sounds(), m_music(), m_device(nullptr), m_context(nullptr), m_started(false) {}

WebAudioDevice::~WebAudioDevice() { stop(); }

int WebAudioDevice::loadSound(const char* fileName) { return load(m_sounds, fileName); }
void WebAudioDevice::releaseSound(int sound) { release(m_sounds, sound); }
void WebAudioDevice::playSound(int sound, bool loop) { play(m_sounds, sound, loop); }
void WebAudioDevice::stopSound(int sound) { stopClip(m_sounds, sound); }

int WebAudioDevice::openMusic(const char* fileName) { return load(m_music, fileName); }
void WebAudioDevice::releaseMusic(int music) { release(m_music, music); }
void WebAudioDevice::playMusic(int music, bool loop) { play(m_music, music, loop); }
void WebAudioDevice::stopMusic(int music) { stopClip(m_music, music); }
bool WebAudioDevice::isMusicPlaying(int music) const { return isPlaying(m_music, music); }

void WebAudioDevice::start() {
    if (m_started)
        return;
    // Set before the output is tried, so a failed opening is not tried again at the next key
    // press.
    m_started = true;
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context)
            alcDestroyContext(context);
        if (device)
            alcCloseDevice(device);
        LogManager::getInstance().logMessage("WebAudioDevice::start(): The browser gives no audio output; playing silent.");
        return;
    }
    m_device = device;
    m_context = context;
    for (std::vector<Clip>* clips : {&m_sounds, &m_music}) {
        for (Clip& clip : *clips) {
            if (!clip.inUse)
                continue;
            prepare(clip);
            // Only a loop still wanted starts here: stopClip clears the wish, and so does a later
            // request to play once.
            if (clip.loopWanted && clip.source != 0) {
                alSourcei(clip.source, AL_LOOPING, AL_TRUE);
                alSourcePlay(clip.source);
            }
        }
    }
}

void WebAudioDevice::stop() {
    // The clips go first, because deleting sources and buffers needs the context that is destroyed
    // below.
    for (std::vector<Clip>* clips : {&m_sounds, &m_music}) {
        for (int index = 0; index < static_cast<int>(clips->size()); ++index)
            release(*clips, index);
    }
    if (m_context) {
        // A context should not be current when it is destroyed, and a device cannot be closed
        // while it still has one.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(m_context));
    }
    if (m_device)
        alcCloseDevice(static_cast<ALCdevice*>(m_device));
    m_context = nullptr;
    m_device = nullptr;
}

int WebAudioDevice::load(std::vector<Clip>& clips, const char* fileName) {
    Clip clip{WebWaveFile(), 0, 0, true, false};
    if (clip.wave.readFile(fileName) != 0)
        return -1;
    if (m_context)
        prepare(clip);
    // A released handle's place is taken again, so that a game that reloads does not grow.
    for (int index = 0; index < static_cast<int>(clips.size()); ++index) {
        // With handles 0, 1 and 2 given out and 1 released, the next load returns 1; with none
        // released it returns 3.
        if (!clips[static_cast<std::size_t>(index)].inUse) {
            clips[static_cast<std::size_t>(index)] = std::move(clip);
            return index;
        }
    }
    clips.push_back(std::move(clip));
    return static_cast<int>(clips.size()) - 1;
}

void WebAudioDevice::prepare(Clip& clip) {
    if (clip.source != 0 || clip.wave.getSamples().empty())
        return;
    alGenBuffers(1, &clip.buffer);
    const std::vector<std::uint8_t>& samples = clip.wave.getSamples();
    alBufferData(clip.buffer, formatOf(clip.wave), samples.data(), static_cast<ALsizei>(samples.size()),
                 clip.wave.getSampleRate());
    alGenSources(1, &clip.source);
    alSourcei(clip.source, AL_BUFFER, static_cast<ALint>(clip.buffer));
    // On failure both names return to 0, so the clip stays loaded but silent.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteSources(1, &clip.source);
        alDeleteBuffers(1, &clip.buffer);
        clip.source = 0;
        clip.buffer = 0;
    }
    // The output holds its own decoded copy.
    clip.wave.releaseSamples();
}

void WebAudioDevice::release(std::vector<Clip>& clips, int index) {
    if (index < 0 || index >= static_cast<int>(clips.size()))
        return;
    Clip& clip = clips[static_cast<std::size_t>(index)];
    // The source goes before the buffer, since OpenAL refuses to delete a buffer still attached to
    // a source.
    if (clip.source != 0) {
        alSourceStop(clip.source);
        alDeleteSources(1, &clip.source);
    }
    if (clip.buffer != 0)
        alDeleteBuffers(1, &clip.buffer);
    // The entry is emptied, not erased, so that the handles after it keep their meaning.
    clip = Clip{WebWaveFile(), 0, 0, false, false};
}

void WebAudioDevice::play(std::vector<Clip>& clips, int index, bool loop) {
    if (index < 0 || index >= static_cast<int>(clips.size()) || !clips[static_cast<std::size_t>(index)].inUse)
        return;
    Clip& clip = clips[static_cast<std::size_t>(index)];
    // Noted even without a source, because start reads it to begin the loops asked for earlier.
    clip.loopWanted = loop;
    if (clip.source == 0)
        return;
    // Playing a piece that plays starts it again, as the desktop's sounds do.
    alSourceStop(clip.source);
    alSourcei(clip.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(clip.source);
}

void WebAudioDevice::stopClip(std::vector<Clip>& clips, int index) {
    if (index < 0 || index >= static_cast<int>(clips.size()))
        return;
    Clip& clip = clips[static_cast<std::size_t>(index)];
    clip.loopWanted = false;
    if (clip.source != 0)
        alSourceStop(clip.source);
}

bool WebAudioDevice::isPlaying(const std::vector<Clip>& clips, int index) const {
    if (index < 0 || index >= static_cast<int>(clips.size()))
        return false;
    const Clip& clip = clips[static_cast<std::size_t>(index)];
    // Before start, a loop asked for counts as playing since it is due to begin with the output; a
    // one-off does not. After start, a clip without a source is never playing.
    if (clip.source == 0)
        return clip.inUse && clip.loopWanted && !m_started;
    ALint state = AL_STOPPED;
    alGetSourcei(clip.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

} // namespace mv
