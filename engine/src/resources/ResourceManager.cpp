/*
 * Loads sprites, sounds and music and finds them again by label. Everything sits in one set of
 * fixed-size tables, each with a count that marks where its used part ends, and the manager's
 * methods share them with the free functions forgetResources and findLoadedSound. Lookups walk a
 * table from its start, so when a label was loaded twice the earlier entry is the one found.
 * Sprites that leave their table are retired and stay alive, while sound and music entries are
 * reused in place.
 */
#include <morvane/resources/ResourceManager.h>

#include <morvane/core/LogManager.h>

#include "resources/ResourceTables.h"
#include "resources/SpriteFile.h"
#include "resources/SpriteText.h"

#include <memory>
#include <string>
#include <vector>

namespace mv {

namespace {

// The resource tables, each filled from its start and never grown past its capacity.
struct ResourceTables {
    // Held by pointer, so a Sprite* handed out stays valid when its owner moves to retiredSprites.
    std::unique_ptr<Sprite> sprites[SPRITE_CAPACITY];
    int spriteCount = 0;
    // Sprites taken out of the table stay alive: objects may still point at them.
    std::vector<std::unique_ptr<Sprite>> retiredSprites;
    // Held by value, so a Sound* handed out points at the slot itself; after forgetResources the
    // same slot may be loaded with another sound.
    Sound sounds[SOUND_CAPACITY];
    int soundCount = 0;
    Music musics[MUSIC_CAPACITY];
    int musicCount = 0;

    // Moving a unique_ptr leaves the slot null, so a second call, as when startUp follows
    // shutDown, finds nothing more to move. The retired list is not emptied here and grows with
    // each round of loading.
    void retireSprites() {
        for (std::unique_ptr<Sprite>& sprite : sprites)
            if (sprite)
                retiredSprites.push_back(std::move(sprite));
        spriteCount = 0;
    }
};

ResourceTables& tables() {
    // Built on the first call, so the free functions below can use the tables whether or not the
    // manager exists yet.
    static ResourceTables resources;
    return resources;
}

} // namespace

// The tables are built first, so that they outlive the manager at exit.
ResourceManager::ResourceManager() { tables(); }

ResourceManager::~ResourceManager() = default;

ResourceManager& ResourceManager::getInstance() {
    static ResourceManager instance;
    return instance;
}

int ResourceManager::startUp() {
    // Only sprites are retired here. The sound and music counts stay as they are, so those entries
    // can still be found after a restart; forgetResources is what resets them.
    tables().retireSprites();
    setStarted(true);
    return 0;
}

void ResourceManager::shutDown() {
    tables().retireSprites();
    setStarted(false);
}

int ResourceManager::loadSprite(std::string fileName, std::string label) {
    LogManager& log = LogManager::getInstance();
    ResourceTables& resources = tables();
    // Checked before the file is read, so a full table costs no reading and the index used below
    // stays inside the array.
    if (resources.spriteCount >= SPRITE_CAPACITY) {
        log.logMessage("ResourceManager::loadSprite - Error: Sprite array is full.");
        return -1;
    }
    // readSpriteFile logs its own failures, so a null result is passed on without another line.
    std::unique_ptr<Sprite> sprite = readSpriteFile(fileName);
    if (!sprite)
        return -1;
    sprite->setLabel(label);
    resources.sprites[resources.spriteCount++] = std::move(sprite);
    log.logMessage("ResourceManager::loadSprite - Successfully loaded sprite: %s with label: %s",
                   fileName.c_str(), label.c_str());
    return 0;
}

int ResourceManager::loadSpriteText(const std::string& text, std::string label, int color, int slowdown) {
    LogManager& log = LogManager::getInstance();
    ResourceTables& resources = tables();
    if (resources.spriteCount >= SPRITE_CAPACITY) {
        log.logMessage("ResourceManager::loadSpriteText - Error: Sprite array is full.");
        return -1;
    }
    // spriteFromText returns null without logging, so the failure is reported here, with the label
    // to tell which picture it was.
    std::unique_ptr<Sprite> sprite = spriteFromText(text, color, slowdown);
    if (!sprite) {
        log.logMessage("ResourceManager::loadSpriteText - Error: No picture for sprite %s in the text.", label.c_str());
        return -1;
    }
    sprite->setLabel(label);
    resources.sprites[resources.spriteCount++] = std::move(sprite);
    return 0;
}

// A miss gives null without a log line, unlike getSound and getMusic.
Sprite* ResourceManager::getSprite(const std::string& label) const {
    const ResourceTables& resources = tables();
    for (int i = 0; i < resources.spriteCount; ++i)
        if (resources.sprites[i] && resources.sprites[i]->getLabel() == label)
            return resources.sprites[i].get();
    return nullptr;
}

namespace {

// Sounds and music share their table rules; only the names in the log lines differ.
struct AudioTableNames {
    // The operation and lookup names complete the method name in a log line: a full sound table
    // gives "ResourceManager::loadSound - Error: Sound array full."
    const char* operation;
    const char* fullMessage;
    const char* unableMessage;
    const char* successMessage;
    const char* lookup;
    const char* notFoundMessage;
};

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
    Entry& entry = table[count];
    if (entry.loadAudio(fileName) != 0) {
        log.logMessage("ResourceManager::%s - Error: %s '%s'", names.operation, names.unableMessage, fileName.c_str());
        return -1;
    }
    // The label is set and the entry counted only once its audio is loaded. Lookups stop at the
    // count, so they never meet an entry whose load failed.
    entry.setLabel(label);
    ++count;
    log.logMessage("ResourceManager::%s - %s %s with label: %s", names.operation, names.successMessage,
                   fileName.c_str(), label.c_str());
    return 0;
}

// Returns a pointer into the table, not a copy, so callers share the one entry. A miss is logged,
// which is why findLoadedSound has a loop of its own.
template <typename Entry>
Entry* findAudioEntry(Entry* table, int count, const std::string& label, const AudioTableNames& names) {
    for (int i = 0; i < count; ++i)
        if (table[i].getLabel() == label)
            return &table[i];
    LogManager::getInstance().logMessage("ResourceManager::%s - Error: %s '%s' not found", names.lookup,
                                         names.notFoundMessage, label.c_str());
    return nullptr;
}

} // namespace

int ResourceManager::loadSound(std::string fileName, std::string label) {
    ResourceTables& resources = tables();
    return loadAudioEntry(resources.sounds, resources.soundCount, SOUND_CAPACITY, fileName, label, SOUND_NAMES);
}

Sound* ResourceManager::getSound(std::string label) {
    ResourceTables& resources = tables();
    return findAudioEntry(resources.sounds, resources.soundCount, label, SOUND_NAMES);
}

int ResourceManager::loadMusic(std::string fileName, std::string label) {
    ResourceTables& resources = tables();
    return loadAudioEntry(resources.musics, resources.musicCount, MUSIC_CAPACITY, fileName, label, MUSIC_NAMES);
}

Music* ResourceManager::getMusic(std::string label) {
    ResourceTables& resources = tables();
    return findAudioEntry(resources.musics, resources.musicCount, label, MUSIC_NAMES);
}

void forgetResources() {
    ResourceTables& resources = tables();
    resources.retireSprites();
    // The entries are kept, to be loaded into again; their sounds go when they are.
    for (int i = 0; i < resources.soundCount; ++i)
        resources.sounds[i].stop();
    for (int i = 0; i < resources.musicCount; ++i)
        resources.musics[i].stop();
    // Reset after the loops above, which need the old counts to know which entries to stop. From
    // here on lookups see empty tables and loading starts again at the first slot.
    resources.soundCount = 0;
    resources.musicCount = 0;
}

const Sound* findLoadedSound(const std::string& label) {
    const ResourceTables& resources = tables();
    for (int i = 0; i < resources.soundCount; ++i)
        if (resources.sounds[i].getLabel() == label)
            return &resources.sounds[i];
    return nullptr;
}

int ResourceManager::getSpriteCount() const { return tables().spriteCount; }
int ResourceManager::getSoundCount() const { return tables().soundCount; }
int ResourceManager::getMusicCount() const { return tables().musicCount; }

} // namespace mv
