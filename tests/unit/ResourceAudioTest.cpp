/*
 * Checks how the resource manager loads, labels, finds and limits its sounds and music, and how
 * single Sound and Music objects behave when a load fails. The table tests are written once
 * against an AudioKind, a record of texts and plain functions, and run with one record for each
 * kind. Most compare the whole log with lines rebuilt by the small text helpers, so a test needs a
 * log that holds nothing but its own lines, and the order of its loads and lookups matters. The
 * last tests use the audio classes directly, without the tables.
 */
#include <morvane/audio/Music.h>
#include <morvane/audio/Sound.h>
#include <morvane/core/LogManager.h>
#include <morvane/resources/ResourceManager.h>
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using testfiles::logLines;
using testfiles::writeToneWav;

namespace {

// Sounds and music share one table design; each test runs for both through these few calls, so
// a fault in one of the two copies shows under its own name.
struct AudioKind {
    const char* name;
    const char* context;  // the operation named in the load lines
    const char* what;     // "sound" or "music"
    const char* array;    // the array-full message
    const char* lookup;   // the not-found message prefix
    int capacity;
    // Gives 0 on success and -1 on failure, as both load functions of the manager do.
    int (*load)(const std::string&, const std::string&);
    // An untyped pointer lets one signature serve both classes. It may go back only to plays, play
    // and label of the same record, which cast it to their own class.
    void* (*get)(const std::string&);
    int (*count)();
    int (*plays)(void*);
    void (*play)(void*);
    std::string (*label)(void*);
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const AudioKind& c, std::ostream* out) { *out << c.name; }

// These wrappers turn member calls on the manager into plain functions, which the pointers in
// AudioKind can hold.
int loadSound(const std::string& file, const std::string& label) { return mv::ResourceManager::getInstance().loadSound(file, label); }
void* getSound(const std::string& label) { return mv::ResourceManager::getInstance().getSound(label); }
int soundCount() { return mv::ResourceManager::getInstance().getSoundCount(); }
int soundPlays(void* entry) { return static_cast<mv::Sound*>(entry)->getPlayCount(); }
void playSound(void* entry) { static_cast<mv::Sound*>(entry)->play(false); }
std::string soundLabel(void* entry) { return static_cast<mv::Sound*>(entry)->getLabel(); }

int loadMusic(const std::string& file, const std::string& label) { return mv::ResourceManager::getInstance().loadMusic(file, label); }
void* getMusic(const std::string& label) { return mv::ResourceManager::getInstance().getMusic(label); }
int musicCount() { return mv::ResourceManager::getInstance().getMusicCount(); }
int musicPlays(void* entry) { return static_cast<mv::Music*>(entry)->getPlayCount(); }
// Music is played looped and sounds once; the play count goes up by one per call either way.
void playMusic(void* entry) { static_cast<mv::Music*>(entry)->play(true); }
std::string musicLabel(void* entry) { return static_cast<mv::Music*>(entry)->getLabel(); }

// The values are matched to the fields by position. Several functions share a signature, so two
// swapped ones could still compile.
const AudioKind SOUNDS{"Sound", "ResourceManager::loadSound", "sound", "Sound array full.", "ResourceManager::getSound - Error: Sound '",
                       mv::SOUND_CAPACITY, loadSound, getSound, soundCount, soundPlays, playSound, soundLabel};
const AudioKind MUSIC{"Music", "ResourceManager::loadMusic", "music", "Music array full.", "ResourceManager::getMusic - Error: Music '",
                      mv::MUSIC_CAPACITY, loadMusic, getMusic, musicCount, musicPlays, playMusic, musicLabel};

// For a sound this gives "ResourceManager::loadSound - Successfully loaded sound: tone.wav with
// label: eat".
std::string loaded(const AudioKind& kind, const std::string& file, const std::string& label) {
    return std::string(kind.context) + " - Successfully loaded " + kind.what + ": " + file + " with label: " + label;
}
std::string unableToLoad(const AudioKind& kind, const std::string& file) {
    return std::string(kind.context) + " - Error: Unable to load " + kind.what + " from file '" + file + "'";
}
// The prefix already ends with the opening quote, so only the closing one is added here.
std::string notFound(const AudioKind& kind, const std::string& label) { return kind.lookup + label + "' not found"; }

class AudioTableTest : public testing::TestWithParam<AudioKind> {
protected:
    void SetUp() override {
        // A fatal failure in SetUp() keeps the test body from running without a log.
        ASSERT_EQ(mv::LogManager::getInstance().startUp(), 0);
        writeToneWav("tone.wav");
        writeToneWav("long-tone.wav", 300);
        // Exists and even starts like a WAV file, but cannot be decoded, so it fails differently
        // from a missing file.
        testfiles::writeFile("not-audio.wav", "RIFF? no, just text\n");
    }
};

TEST_P(AudioTableTest, LoadsAndFindsByExactLabel) {
    const AudioKind& kind = GetParam();
    ASSERT_EQ(kind.load("tone.wav", "eat"), 0);
    ASSERT_EQ(kind.load("long-tone.wav", "bite"), 0);
    EXPECT_EQ(logLines(), (std::vector<std::string>{loaded(kind, "tone.wav", "eat"), loaded(kind, "long-tone.wav", "bite")}));
    EXPECT_EQ(kind.count(), 2);

    void* eat = kind.get("eat");
    void* bite = kind.get("bite");
    ASSERT_NE(eat, nullptr);
    ASSERT_NE(bite, nullptr);
    EXPECT_NE(eat, bite);
    EXPECT_EQ(kind.label(eat), "eat");
    EXPECT_EQ(kind.label(bite), "bite");
    EXPECT_EQ(logLines().size(), 2u);  // finding logs nothing

    // Loading and finding do not count as plays, and each entry keeps its own count: two for "eat"
    // leave "bite" at 0.
    EXPECT_EQ(kind.plays(eat), 0);
    kind.play(eat);
    kind.play(eat);
    EXPECT_EQ(kind.plays(eat), 2);
    EXPECT_EQ(kind.plays(bite), 0);
}

TEST_P(AudioTableTest, MissingLabelsAreLoggedAndGiveNull) {
    const AudioKind& kind = GetParam();
    ASSERT_EQ(kind.load("tone.wav", "eat"), 0);
    // Near misses of "eat": other case, a space after or before, a shorter and a longer text, and
    // the empty label. Each must fail, which rules out matching by prefix, trimming or ignoring
    // case.
    const std::vector<std::string> misses = {"Eat", "eat ", " eat", "ea", "eats", ""};
    std::vector<std::string> expected = {loaded(kind, "tone.wav", "eat")};
    for (const std::string& label : misses) {
        EXPECT_EQ(kind.get(label), nullptr) << '"' << label << '"';
        // Every miss adds one line, in the order asked, so the log ends with the one load line and
        // six misses.
        expected.push_back(notFound(kind, label));
    }
    EXPECT_EQ(logLines(), expected);
}

TEST_P(AudioTableTest, NothingLoadedFindsNothing) {
    const AudioKind& kind = GetParam();
    EXPECT_EQ(kind.get("eat"), nullptr);
    EXPECT_EQ(logLines(), std::vector<std::string>{notFound(kind, "eat")});
}

TEST_P(AudioTableTest, FirstLoadOfALabelWins) {
    const AudioKind& kind = GetParam();
    ASSERT_EQ(kind.load("tone.wav", "eat"), 0);
    void* first = kind.get("eat");
    // A label in use is not refused: the second load succeeds and takes an entry, but the lookup
    // still returns the first one.
    ASSERT_EQ(kind.load("long-tone.wav", "eat"), 0);
    EXPECT_EQ(kind.count(), 2);
    EXPECT_EQ(kind.get("eat"), first);
}

TEST_P(AudioTableTest, FailedLoadLeavesItsEntryForTheNextLoad) {
    const AudioKind& kind = GetParam();
    ASSERT_EQ(kind.load("tone.wav", "first"), 0);
    EXPECT_EQ(kind.load("missing.wav", "lost"), -1);
    EXPECT_EQ(kind.load("not-audio.wav", "junk"), -1);
    // Neither failure was counted, so "second" takes the place right after "first".
    EXPECT_EQ(kind.count(), 1);
    ASSERT_EQ(kind.load("long-tone.wav", "second"), 0);
    EXPECT_EQ(kind.count(), 2);

    EXPECT_EQ(logLines(), (std::vector<std::string>{loaded(kind, "tone.wav", "first"), unableToLoad(kind, "missing.wav"),
                                                    unableToLoad(kind, "not-audio.wav"),
                                                    loaded(kind, "long-tone.wav", "second")}));
    // The failed labels were never stored, and failures used up no entry: the table still
    // takes its full capacity.
    EXPECT_EQ(kind.get("lost"), nullptr);
    EXPECT_EQ(kind.get("junk"), nullptr);
    EXPECT_NE(kind.get("first"), kind.get("second"));
    // The start value is read once, so i runs from 2 up to the capacity. Each pass adds one
    // failure and one success, and any entry lost to a failure would make a later load hit the
    // limit too early.
    for (int i = kind.count(); i < kind.capacity; ++i) {
        ASSERT_EQ(kind.load("missing.wav", "lost"), -1);
        ASSERT_EQ(kind.load("tone.wav", "tone" + std::to_string(i)), 0) << i;
    }
    EXPECT_EQ(kind.count(), kind.capacity);
    EXPECT_EQ(kind.get("lost"), nullptr);
    EXPECT_NE(kind.get("first"), nullptr);
}

TEST_P(AudioTableTest, EntryPastCapacityIsRefusedBeforeTheFileIsTried) {
    const AudioKind& kind = GetParam();
    for (int i = 0; i < kind.capacity; ++i)
        ASSERT_EQ(kind.load("tone.wav", "tone" + std::to_string(i)), 0) << i;
    EXPECT_EQ(kind.count(), kind.capacity);

    // A missing file: trying it would log the unable-to-load line instead.
    EXPECT_EQ(kind.load("missing.wav", "late"), -1);
    // A good file is refused as well, so it is the full table that decides and not the file.
    EXPECT_EQ(kind.load("tone.wav", "late"), -1);
    // Read before the lookups below, because the miss for "late" would add another line.
    const std::vector<std::string> lines = logLines();
    // One line for each successful load plus the two refusals.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kind.capacity) + 2);
    const std::string full = std::string(kind.context) + " - Error: " + kind.array;
    EXPECT_EQ(lines[lines.size() - 2], full);
    EXPECT_EQ(lines.back(), full);
    EXPECT_EQ(kind.count(), kind.capacity);
    // The first and the last entry are both still reachable after the refusals.
    EXPECT_NE(kind.get("tone0"), nullptr);
    EXPECT_NE(kind.get("tone" + std::to_string(kind.capacity - 1)), nullptr);
    EXPECT_EQ(kind.get("late"), nullptr);
}

// The second argument's lambda turns the record's name into the test suffix, giving names that end
// in /Sound and /Music. Google Test accepts only letters, digits and underscores there, without
// repeats.
INSTANTIATE_TEST_SUITE_P(Tables, AudioTableTest, testing::Values(SOUNDS, MUSIC),
                         [](const testing::TestParamInfo<AudioKind>& info) { return std::string(info.param.name); });

TEST(SoundTest, UnloadedEntryIgnoresPlay) {
    mv::Sound sound;
    EXPECT_FALSE(sound.isLoaded());
    // Playing with nothing loaded does nothing and is not counted, both before and after a failed
    // load.
    sound.play(false);
    EXPECT_EQ(sound.getPlayCount(), 0);
    EXPECT_EQ(sound.loadAudio("missing.wav"), -1);
    EXPECT_FALSE(sound.isLoaded());
    sound.play(true);
    EXPECT_EQ(sound.getPlayCount(), 0);
}

TEST(SoundTest, FailedReloadKeepsTheLoadedSound) {
    writeToneWav("tone.wav");
    mv::Sound sound;
    ASSERT_EQ(sound.loadAudio("tone.wav"), 0);
    EXPECT_EQ(sound.loadAudio("missing.wav"), -1);
    sound.play(false);
    // A count of 1 proves the earlier sound is still loaded, since an unloaded entry would have
    // ignored the play.
    EXPECT_EQ(sound.getPlayCount(), 1);
}

TEST(MusicTest, OpensForStreamingAndPlaysLooped) {
    writeToneWav("tone.wav", 200);
    mv::Music music;
    EXPECT_EQ(music.loadAudio("missing.ogg"), -1);
    EXPECT_FALSE(music.isLoaded());
    music.play(true);
    EXPECT_EQ(music.getPlayCount(), 0);
    ASSERT_EQ(music.loadAudio("tone.wav"), 0);
    EXPECT_TRUE(music.isLoaded());
    music.play(true);
    EXPECT_EQ(music.getPlayCount(), 1);
    // Looped music does not end by itself, so it is stopped before the object goes away.
    music.stop();
}

} // namespace
