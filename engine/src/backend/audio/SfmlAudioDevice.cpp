/*
 * Keeps SFML sounds and music in tables of heap entries that callers name by integer handles. A
 * load builds its entry completely before adding it, so a failed load leaves the table as it was
 * and gives -1. update refreshes m_present on a timer, and outputWorks, asked before every play,
 * turns an absent output into m_silenceReason. Nothing here clears that reason again: from then on
 * plays do nothing, while loads and releases go on as before.
 */
#include "backend/audio/SfmlAudioDevice.h"

#include "backend/audio/AudioFileStream.h"
#include "backend/audio/AudioFiles.h"
#include "backend/audio/NoThrow.h"
#include "backend/audio/SilenceNotice.h"

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/PlaybackDevice.hpp>
#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Audio/SoundChannel.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace mv {

namespace {

const char* const OUTPUT_LOST = "the audio device was lost";
const char* const NO_OUTPUT = "no audio output device was found";

// Asking the system for its devices takes a while; a lost output is noticed within this.
constexpr std::chrono::milliseconds LOOK_INTERVAL(500);

// Names the speaker for each sample of a frame, in the order the samples lie: with 6 channels the
// fourth sample goes to the low frequency speaker. Counts without a case, such as 3 or 5, get an
// empty map.
std::vector<sf::SoundChannel> channelMap(unsigned int channelCount) {
    using C = sf::SoundChannel;
    switch (channelCount) {
        case 1: return {C::Mono};
        case 2: return {C::FrontLeft, C::FrontRight};
        case 4: return {C::FrontLeft, C::FrontRight, C::BackLeft, C::BackRight};
        case 6: return {C::FrontLeft, C::FrontRight, C::FrontCenter, C::LowFrequencyEffects, C::BackLeft, C::BackRight};
        case 7:
            return {C::FrontLeft, C::FrontRight, C::FrontCenter, C::LowFrequencyEffects,
                    C::BackCenter, C::SideLeft, C::SideRight};
        case 8:
            return {C::FrontLeft, C::FrontRight, C::FrontCenter, C::LowFrequencyEffects,
                    C::BackLeft, C::BackRight, C::SideLeft, C::SideRight};
        default: return {};
    }
}

bool outputPresent() { return !sf::PlaybackDevice::getAvailableDevices().empty(); }

// Runs act on the entry behind a handle; a handle the table does not find is ignored. The lookup
// and act both run inside quietly, so callers need no guard of their own.
template <typename Entry, typename Act>
void withEntry(const HandleTable<Entry>& table, int handle, Act act) {
    quietly([&] {
        if (Entry* entry = table.find(handle))
            act(*entry);
    });
}

} // namespace

// The sound refers to the buffer beside it, so it is declared second and destroyed first. It is
// optional because it can only be made from a buffer, which loadSound fills beforehand.
struct SfmlAudioDevice::SoundEntry {
    sf::SoundBuffer buffer;
    std::optional<sf::Sound> sound;
};

// The stream is declared first, so that the music reading from it goes before it.
struct SfmlAudioDevice::MusicEntry {
    AudioFileStream stream;
    sf::Music music;
};

SfmlAudioDevice::SfmlAudioDevice() : SfmlAudioDevice(outputPresent) {}

SfmlAudioDevice::SfmlAudioDevice(bool (*present)())
    : m_outputPresent(present), m_open(false), m_present(false), m_sounds(), m_musics(), m_silenceReason(nullptr),
      m_lastLooked(std::chrono::steady_clock::now()) {
    // m_open keeps this first answer for good, while m_present follows later looks. A query that
    // throws counts as no output.
    m_open = answerOr(false, [this] { return m_outputPresent(); });
    m_present = m_open;
}

SfmlAudioDevice::~SfmlAudioDevice() {
    quietly([this] {
        m_musics.clear();
        m_sounds.clear();
    });
}

const char* SfmlAudioDevice::probe() {
    return answerOr(false, [] { return outputPresent(); }) ? nullptr : NO_OUTPUT;
}

int SfmlAudioDevice::loadSound(const char* fileName) {
    return answerOr(-1, [&] {
        // Holds the decoded samples only until this lambda returns; the buffer keeps its own copy.
        DecodedSound decoded;
        if (!decodeSoundFile(fileName, decoded))
            return -1;
        std::unique_ptr<SoundEntry> entry(new SoundEntry());
        if (!entry->buffer.loadFromSamples(decoded.samples.data(), decoded.samples.size(), decoded.channelCount,
                                           decoded.sampleRate, channelMap(decoded.channelCount)))
            return -1;
        entry->sound.emplace(entry->buffer);
        return m_sounds.add(std::move(entry));
    });
}

void SfmlAudioDevice::releaseSound(int sound) {
    quietly([&] { m_sounds.release(sound); });
}

void SfmlAudioDevice::playSound(int sound, bool loop) {
    withEntry(m_sounds, sound, [&](SoundEntry& entry) {
        if (!outputWorks())
            return;
        entry.sound->setLooping(loop);
        // A sound that plays already starts over.
        entry.sound->stop();
        entry.sound->play();
    });
}

void SfmlAudioDevice::stopSound(int sound) {
    withEntry(m_sounds, sound, [](SoundEntry& entry) { entry.sound->stop(); });
}

// Checked by the same rules as a sound first; SFML's own reader then streams it.
int SfmlAudioDevice::openMusic(const char* fileName) {
    return answerOr(-1, [&] {
        // Only a negative length refuses the file, so music of 0 seconds passes this check.
        if (musicFileSeconds(fileName) < 0)
            return -1;
        std::unique_ptr<MusicEntry> entry(new MusicEntry());
        // The stream has to be open first, because openFromStream reads the header through it. It
        // lives in the entry since the music goes on reading from it while playing.
        if (!entry->stream.open(fileName) || !entry->music.openFromStream(entry->stream))
            return -1;
        return m_musics.add(std::move(entry));
    });
}

void SfmlAudioDevice::releaseMusic(int music) {
    quietly([&] { m_musics.release(music); });
}

void SfmlAudioDevice::playMusic(int music, bool loop) {
    withEntry(m_musics, music, [&](MusicEntry& entry) {
        if (!outputWorks())
            return;
        entry.music.setLooping(loop);
        entry.music.play();
    });
}

void SfmlAudioDevice::stopMusic(int music) {
    withEntry(m_musics, music, [](MusicEntry& entry) { entry.music.stop(); });
}

bool SfmlAudioDevice::isMusicPlaying(int music) const {
    return answerOr(false, [&] {
        const MusicEntry* entry = m_musics.find(music);
        // Once the output is lost this is false whatever status SFML reports.
        return entry && !m_silenceReason && entry->music.getStatus() == sf::SoundSource::Status::Playing;
    });
}

void SfmlAudioDevice::update() {
    quietly([this] {
        const auto now = std::chrono::steady_clock::now();
        // With a look at 0 ms, a call at 499 ms returns here and one at 500 ms looks again. Plays
        // in between rely on the last answer.
        if (now - m_lastLooked < LOOK_INTERVAL)
            return;
        // Set before asking, so that a query that throws also waits out the interval.
        m_lastLooked = now;
        m_present = m_outputPresent();
        outputWorks();
    });
}

// Gives whether a play may go ahead, and handles the loss the first time it finds the output
// absent. Either a play or update can be the one to find it.
bool SfmlAudioDevice::outputWorks() {
    if (m_silenceReason)
        return false;
    if (m_present)
        return true;
    // Set before stopping and telling, so that later calls return above and the notice is not
    // repeated.
    m_silenceReason = OUTPUT_LOST;
    stopEverything();
    tellPlayingWithoutSound(OUTPUT_LOST);
    return false;
}

void SfmlAudioDevice::stopEverything() {
    m_musics.forEach([](MusicEntry& entry) { entry.music.stop(); });
    m_sounds.forEach([](SoundEntry& entry) { entry.sound->stop(); });
}

} // namespace mv
