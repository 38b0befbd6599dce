/*
 * Streams one piece of music, choosing the audio output before the file is opened. Until a load
 * succeeds, play and stop do nothing.
 */
#include <morvane/audio/Music.h>

#include <morvane/audio/AudioOutput.h>

namespace mv {

Music::Music() : m_music(), m_label(), m_playCount(0) {}
Music::~Music() = default;

int Music::loadAudio(std::string fileName) {
    selectAudioOutput();
    // Opened in a separate object, so a failed load leaves the earlier music in place.
    std::unique_ptr<sf::Music> music(new sf::Music());
    if (!music->openFromFile(fileName))
        return -1;
    m_music = std::move(music);
    return 0;
}

std::string Music::getLabel() const { return m_label; }
void Music::setLabel(std::string label) { m_label = std::move(label); }
bool Music::isLoaded() const { return m_music != nullptr; }

void Music::play(bool loop) {
    if (!m_music)
        return;
    m_music->setLoop(loop);
    m_music->play();
    // Counts starts with music loaded, whether or not they are heard.
    ++m_playCount;
}

void Music::stop() {
    if (m_music)
        m_music->stop();
}

bool Music::isPlaying() const { return m_music && m_music->getStatus() == sf::SoundSource::Playing; }
int Music::getPlayCount() const { return m_playCount; }

} // namespace mv
