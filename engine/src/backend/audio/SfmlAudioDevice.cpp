#include "backend/audio/SfmlAudioDevice.h"

#include "backend/audio/AudioFileStream.h"
#include "backend/audio/AudioFiles.h"
#include "backend/audio/NoThrow.h"
#include "backend/audio/OutputConnection.h"
#include "backend/audio/SilenceNotice.h"

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

namespace mv {

namespace {

template <typename Source>
void setLooping(Source& source, bool loop) {
#if SFML_VERSION_MAJOR >= 3
    source.setLooping(loop);
#else
    source.setLoop(loop);
#endif
}

bool loadBuffer(sf::SoundBuffer& buffer, const DecodedSound& sound) {
#if SFML_VERSION_MAJOR >= 3
    return buffer.loadFromSamples(sound.samples.data(), sound.samples.size(), sound.channelCount, sound.sampleRate,
                                  sound.channelMap);
#else
    return buffer.loadFromSamples(sound.samples.data(), sound.samples.size(), sound.channelCount, sound.sampleRate);
#endif
}

const char* const OUTPUT_LOST = "the audio device was lost";

} // namespace

// The player is declared after what it plays, so that it goes first.
struct SfmlAudioDevice::SoundEntry {
    sf::SoundBuffer buffer;
    std::unique_ptr<sf::Sound> player;
};

struct SfmlAudioDevice::MusicEntry {
    AudioFileStream file;
    sf::Music music;
};

SfmlAudioDevice::SfmlAudioDevice() : m_sounds(), m_musics(), m_silenceReason(nullptr) {}

SfmlAudioDevice::~SfmlAudioDevice() {
    quietly([this] {
        m_musics.clear();
        m_sounds.clear();
    });
}

int SfmlAudioDevice::loadSound(const char* fileName) {
    return answerOr(-1, [&] {
        DecodedSound decoded;
        if (!decodeSoundFile(fileName, decoded))
            return -1;
        std::unique_ptr<SoundEntry> entry(new SoundEntry());
        if (!loadBuffer(entry->buffer, decoded))
            return -1;
        entry->player.reset(new sf::Sound(entry->buffer));
        return m_sounds.add(std::move(entry));
    });
}

void SfmlAudioDevice::releaseSound(int sound) {
    quietly([&] { m_sounds.release(sound); });
}

void SfmlAudioDevice::playSound(int sound, bool loop) {
    quietly([&] {
        SoundEntry* entry = m_sounds.find(sound);
        if (!entry || !outputWorks())
            return;
        setLooping(*entry->player, loop);
        entry->player->play();
    });
}

void SfmlAudioDevice::stopSound(int sound) {
    quietly([&] {
        if (SoundEntry* entry = m_sounds.find(sound))
            entry->player->stop();
    });
}

int SfmlAudioDevice::openMusic(const char* fileName) {
    return answerOr(-1, [&] {
        std::unique_ptr<MusicEntry> entry(new MusicEntry());
        if (!openMusicFile(fileName, entry->file, entry->music))
            return -1;
        return m_musics.add(std::move(entry));
    });
}

void SfmlAudioDevice::releaseMusic(int music) {
    quietly([&] { m_musics.release(music); });
}

void SfmlAudioDevice::playMusic(int music, bool loop) {
    quietly([&] {
        MusicEntry* entry = m_musics.find(music);
        // Started on a lost output, the stream would spin.
        if (!entry || !outputWorks())
            return;
        setLooping(entry->music, loop);
        entry->music.play();
    });
}

void SfmlAudioDevice::stopMusic(int music) {
    quietly([&] {
        if (MusicEntry* entry = m_musics.find(music))
            entry->music.stop();
    });
}

bool SfmlAudioDevice::isMusicPlaying(int music) const {
    return answerOr(false, [&] {
        const MusicEntry* entry = m_musics.find(music);
        return entry && !m_silenceReason && entry->music.getStatus() == sf::SoundSource::Status::Playing;
    });
}

void SfmlAudioDevice::update() {
    quietly([this] { outputWorks(); });
}

bool SfmlAudioDevice::outputWorks() {
    if (m_silenceReason)
        return false;
    // SFML holds no output while it holds nothing to play.
    if ((m_sounds.empty() && m_musics.empty()) || isOutputConnected())
        return true;
    m_silenceReason = OUTPUT_LOST;
    stopEverything();
    tellPlayingWithoutSound(OUTPUT_LOST);
    return false;
}

void SfmlAudioDevice::stopEverything() {
    m_musics.forEach([](MusicEntry& entry) { entry.music.stop(); });
    m_sounds.forEach([](SoundEntry& entry) { entry.player->stop(); });
}

} // namespace mv
