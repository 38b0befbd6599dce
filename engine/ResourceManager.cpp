/*
 * Loads sprites, sounds and music into fixed-size tables and finds them again by label through a
 * linear scan. Sprites are owned through pointers and are retired rather than freed when the
 * manager starts or stops, while sounds and music live inside their tables and stay there. The
 * loaders return 0 on success and -1 when a table is full or a file fails, and the getters return
 * null for an unknown label.
 */
#include "ResourceManager.h"

#include "LogManager.h"
#include "SpriteFile.h"

namespace mv {

ResourceManager::ResourceManager() : m_spriteCount(0), m_soundCount(0), m_musicCount(0) {}

ResourceManager::~ResourceManager() = default;

ResourceManager& ResourceManager::getInstance() {
    // Built on the first call and shared by all later ones.
    static ResourceManager instance;
    return instance;
}

// Moving the owning pointer does not move the sprite, so pointers handed out by getSprite stay
// valid after a restart or shutdown. The emptied slots become null and are refilled from index 0.
void ResourceManager::retireSprites() {
    for (std::unique_ptr<Sprite>& sprite : m_sprites)
        if (sprite)
            m_retiredSprites.push_back(std::move(sprite));
    m_spriteCount = 0;
}

int ResourceManager::startUp() {
    // A second start without a shutdown also begins with an empty sprite table.
    retireSprites();
    setStarted(true);
    return 0;
}

void ResourceManager::shutDown() {
    retireSprites();
    setStarted(false);
}

int ResourceManager::loadSprite(std::string fileName, std::string label) {
    LogManager& log = LogManager::getInstance();
    if (m_spriteCount >= SPRITE_CAPACITY) {
        log.logMessage("ResourceManager::loadSprite - Error: Sprite array is full.");
        return -1;
    }
    std::unique_ptr<Sprite> sprite = readSpriteFile(fileName);
    if (!sprite)
        return -1;
    sprite->setLabel(label);
    m_sprites[m_spriteCount++] = std::move(sprite);
    log.logMessage("ResourceManager::loadSprite - Successfully loaded sprite: %s with label: %s",
                   fileName.c_str(), label.c_str());
    return 0;
}

// The first match wins, so a later sprite with a label already in use cannot be reached by it. A
// miss is not logged here, unlike in getSound and getMusic.
Sprite* ResourceManager::getSprite(std::string label) const {
    for (int i = 0; i < m_spriteCount; ++i)
        if (m_sprites[i] && m_sprites[i]->getLabel() == label)
            return m_sprites[i].get();
    return nullptr;
}

int ResourceManager::loadSound(std::string fileName, std::string label) {
    LogManager& log = LogManager::getInstance();
    if (m_soundCount >= SOUND_CAPACITY) {
        log.logMessage("ResourceManager::loadSound - Error: Sound array full.");
        return -1;
    }
    // Loads straight into the next free slot. The count grows only on success, so a failed load
    // leaves the slot to be reused.
    Sound& sound = m_sounds[m_soundCount];
    if (sound.loadAudio(fileName) != 0) {
        log.logMessage("ResourceManager::loadSound - Error: Unable to load sound from file '%s'", fileName.c_str());
        return -1;
    }
    sound.setLabel(label);
    ++m_soundCount;
    log.logMessage("ResourceManager::loadSound - Successfully loaded sound: %s with label: %s",
                   fileName.c_str(), label.c_str());
    return 0;
}

Sound* ResourceManager::getSound(std::string label) {
    for (int i = 0; i < m_soundCount; ++i)
        if (m_sounds[i].getLabel() == label)
            return &m_sounds[i];
    LogManager::getInstance().logMessage("ResourceManager::getSound - Error: Sound '%s' not found", label.c_str());
    return nullptr;
}

int ResourceManager::loadMusic(std::string fileName, std::string label) {
    LogManager& log = LogManager::getInstance();
    if (m_musicCount >= MUSIC_CAPACITY) {
        log.logMessage("ResourceManager::loadMusic - Error: Music array full.");
        return -1;
    }
    // Follows the same slot rule as loadSound.
    Music& music = m_musics[m_musicCount];
    if (music.loadAudio(fileName) != 0) {
        log.logMessage("ResourceManager::loadMusic - Error: Unable to load music from file '%s'", fileName.c_str());
        return -1;
    }
    music.setLabel(label);
    ++m_musicCount;
    log.logMessage("ResourceManager::loadMusic - Successfully loaded music: %s with label: %s",
                   fileName.c_str(), label.c_str());
    return 0;
}

Music* ResourceManager::getMusic(std::string label) {
    for (int i = 0; i < m_musicCount; ++i)
        if (m_musics[i].getLabel() == label)
            return &m_musics[i];
    LogManager::getInstance().logMessage("ResourceManager::getMusic - Error: Music '%s' not found", label.c_str());
    return nullptr;
}

int ResourceManager::getSpriteCount() const { return m_spriteCount; }
int ResourceManager::getSoundCount() const { return m_soundCount; }
int ResourceManager::getMusicCount() const { return m_musicCount; }

} // namespace mv
