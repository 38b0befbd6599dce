/*
 * Keeps three tables, for sprites, sounds and music, each filled from the front and searched by
 * label from the front. Sprites are parsed by readSpriteFile and owned through pointers, while
 * sounds and music load in place through two templates they share. Each count is both the number
 * of entries in use and the index of the next free one, so it rises only after a load has
 * succeeded. Starting up and shutting down both clear the sprite table and leave the audio tables
 * as they are.
 */
#include <morvane/resources/ResourceManager.h>

#include <morvane/core/LogManager.h>
#include <morvane/resources/SpriteFile.h>

namespace mv {

ResourceManager::ResourceManager() : m_spriteCount(0), m_soundCount(0), m_musicCount(0) {}

ResourceManager::~ResourceManager() = default;

ResourceManager& ResourceManager::getInstance() {
    static ResourceManager instance;
    return instance;
}

// Moves ownership instead of destroying, so a raw pointer handed out earlier by getSprite stays
// valid. The move leaves null slots behind, and setting the count to zero lets loadSprite fill
// them again from the first.
void ResourceManager::retireSprites() {
    for (std::unique_ptr<Sprite>& sprite : m_sprites)
        if (sprite)
            m_retiredSprites.push_back(std::move(sprite));
    m_spriteCount = 0;
}

int ResourceManager::startUp() {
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
    // Tested before the file is opened, so a full table costs no reading. Retired sprites do not
    // count towards the capacity.
    if (m_spriteCount >= SPRITE_CAPACITY) {
        log.logMessage("ResourceManager::loadSprite - Error: Sprite array is full.");
        return -1;
    }
    // A null result needs no log line here, since readSpriteFile has already logged the reason.
    std::unique_ptr<Sprite> sprite = readSpriteFile(fileName);
    if (!sprite)
        return -1;
    sprite->setLabel(label);
    // A label already in use is not refused: the new sprite takes a slot, but getSprite keeps
    // returning the earlier one.
    m_sprites[m_spriteCount++] = std::move(sprite);
    log.logMessage("ResourceManager::loadSprite - Successfully loaded sprite: %s with label: %s",
                   fileName.c_str(), label.c_str());
    return 0;
}

Sprite* ResourceManager::getSprite(const std::string& label) const {
    for (int i = 0; i < m_spriteCount; ++i)
        if (m_sprites[i] && m_sprites[i]->getLabel() == label)
            return m_sprites[i].get();
    return nullptr;
}

namespace {

// Sounds and music share their table rules; only the names in the log lines differ.
struct AudioTableNames {
    const char* operation;
    const char* fullMessage;
    const char* unableMessage;
    const char* successMessage;
    const char* lookup;
    const char* notFoundMessage;
};

// The values are matched to the fields by position, so both tables must follow the order of the
// struct. A full sound table logs "ResourceManager::loadSound - Error: Sound array full."
const AudioTableNames SOUND_NAMES = {"loadSound", "Sound array full.", "Unable to load sound from file",
                                     "Successfully loaded sound:", "getSound", "Sound"};
const AudioTableNames MUSIC_NAMES = {"loadMusic", "Music array full.", "Unable to load music from file",
                                     "Successfully loaded music:", "getMusic", "Music"};

// A failed load leaves the entry free, so the next load reuses it.
template <typename Entry>
int loadAudioEntry(Entry* table, int& count, int capacity, const std::string& fileName, const std::string& label,
                   const AudioTableNames& names) {
    LogManager& log = LogManager::getInstance();
    if (count >= capacity) {
        log.logMessage("ResourceManager::%s - Error: %s", names.operation, names.fullMessage);
        return -1;
    }
    // The first entry past those in use; findAudioEntry stops at the count, so a half-loaded entry
    // is never found.
    Entry& entry = table[count];
    if (entry.loadAudio(fileName) != 0) {
        log.logMessage("ResourceManager::%s - Error: %s '%s'", names.operation, names.unableMessage, fileName.c_str());
        return -1;
    }
    entry.setLabel(label);
    ++count;
    log.logMessage("ResourceManager::%s - %s %s with label: %s", names.operation, names.successMessage,
                   fileName.c_str(), label.c_str());
    return 0;
}

template <typename Entry>
Entry* findAudioEntry(Entry* table, int count, const std::string& label, const AudioTableNames& names) {
    // The pointer returned leads into the table itself, so the caller must not delete it.
    for (int i = 0; i < count; ++i)
        if (table[i].getLabel() == label)
            return &table[i];
    LogManager::getInstance().logMessage("ResourceManager::%s - Error: %s '%s' not found", names.lookup,
                                         names.notFoundMessage, label.c_str());
    return nullptr;
}

} // namespace

int ResourceManager::loadSound(std::string fileName, std::string label) {
    return loadAudioEntry(m_sounds, m_soundCount, SOUND_CAPACITY, fileName, label, SOUND_NAMES);
}

Sound* ResourceManager::getSound(std::string label) { return findAudioEntry(m_sounds, m_soundCount, label, SOUND_NAMES); }

int ResourceManager::loadMusic(std::string fileName, std::string label) {
    return loadAudioEntry(m_musics, m_musicCount, MUSIC_CAPACITY, fileName, label, MUSIC_NAMES);
}

Music* ResourceManager::getMusic(std::string label) { return findAudioEntry(m_musics, m_musicCount, label, MUSIC_NAMES); }

int ResourceManager::getSpriteCount() const { return m_spriteCount; }
int ResourceManager::getSoundCount() const { return m_soundCount; }
int ResourceManager::getMusicCount() const { return m_musicCount; }

} // namespace mv
