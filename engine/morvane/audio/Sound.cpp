/*
 * Decodes a sound into a buffer and plays it through a player that refers to that buffer. The
 * player exists only after a successful load, so it doubles as the loaded flag.
 */
#include <morvane/audio/Sound.h>

#include <morvane/audio/AudioOutput.h>

namespace mv {

Sound::Sound() : m_buffer(), m_player(), m_label(), m_playCount(0) {}

Sound::~Sound() {
    // The player must go before the buffer it plays.
    m_player.reset();
    m_buffer.reset();
}

int Sound::loadAudio(std::string fileName) {
    selectAudioOutput();
    std::unique_ptr<sf::SoundBuffer> buffer(new sf::SoundBuffer());
    if (!buffer->loadFromFile(fileName))
        return -1;
    // The old player goes before its buffer is replaced. A failed load has already returned,
    // leaving the earlier sound intact.
    m_player.reset();
    m_buffer = std::move(buffer);
    m_player.reset(new sf::Sound());
    m_player->setBuffer(*m_buffer);
    return 0;
}

std::string Sound::getLabel() const { return m_label; }
void Sound::setLabel(std::string label) { m_label = std::move(label); }
bool Sound::isLoaded() const { return m_player != nullptr; }

void Sound::play(bool loop) {
    if (!m_player)
        return;
    m_player->setLoop(loop);
    m_player->play();
    ++m_playCount;
}

void Sound::stop() {
    if (m_player)
        m_player->stop();
}

int Sound::getPlayCount() const { return m_playCount; }

} // namespace mv
