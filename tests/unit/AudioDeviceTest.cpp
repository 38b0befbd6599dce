#include "CraftedSounds.h"
#include "TestFiles.h"
#include "backend/audio/AudioFiles.h"
#include "backend/audio/OpenAlAudioDevice.h"
#include "backend/audio/SilentAudioDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <tuple>
#include <unistd.h>

namespace {

using craftedsounds::FLAC_BLOCK_SAMPLES;

// Both devices answer loads alike, so that a game behaves the same with and without an output.
struct DeviceKind {
    const char* name;
    std::unique_ptr<mv::AudioDevice> (*make)();
};

void PrintTo(const DeviceKind& c, std::ostream* out) { *out << c.name; }

std::unique_ptr<mv::AudioDevice> makeOpenAlDevice() {
    // OpenAL Soft's silent driver mixes in real time, as a sound card would, on any machine.
    setenv("ALSOFT_DRIVERS", "null", 1);
    std::unique_ptr<mv::OpenAlAudioDevice> device(new mv::OpenAlAudioDevice());
    EXPECT_TRUE(device->isOpen());
    return device;
}

std::unique_ptr<mv::AudioDevice> makeSilentDevice() {
    return std::unique_ptr<mv::AudioDevice>(
        new mv::SilentAudioDevice(mv::SilentFileChecks{mv::soundFileDecodes, mv::musicFileSeconds}, nullptr));
}

const DeviceKind OPENAL_DEVICE{"OpenAl", makeOpenAlDevice};
const DeviceKind SILENT_DEVICE{"Silent", makeSilentDevice};

// A read that blocks or spins ends the test process instead of the test run.
class DeviceFixture {
protected:
    void armAlarm() {
        signal(SIGALRM, SIG_DFL);
        alarm(30);
    }
    void disarmAlarm() { alarm(0); }
};

class AudioDeviceTest : public testing::TestWithParam<DeviceKind>, protected DeviceFixture {
protected:
    void SetUp() override {
        armAlarm();
        testfiles::writeToneWav("tone.wav", 100);
        testfiles::writeToneWav("long-tone.wav", 3000);
        device = GetParam().make();
    }
    void TearDown() override {
        device.reset();
        disarmAlarm();
    }

    // Whether the music stops playing by itself within the time.
    bool endsWithin(int music, std::chrono::milliseconds time) {
        const auto deadline = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < deadline) {
            if (!device->isMusicPlaying(music))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    std::unique_ptr<mv::AudioDevice> device;
};

TEST_P(AudioDeviceTest, HandlesNameWhatLoadedUntilReleasedAndThenAreReused) {
    const int first = device->loadSound("tone.wav");
    const int second = device->loadSound("long-tone.wav");
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_NE(first, second);
    device->playSound(first, false);
    device->stopSound(first);
    device->releaseSound(first);
    // A released handle, one never given out and -1 are all ignored.
    for (int stale : {first, second + 100, -1}) {
        device->playSound(stale, true);
        device->stopSound(stale);
        device->releaseSound(stale);
    }
    EXPECT_EQ(device->loadSound("tone.wav"), first);

    const int music = device->openMusic("long-tone.wav");
    ASSERT_GE(music, 0);
    device->releaseMusic(music);
    for (int stale : {music, music + 100, -1}) {
        device->playMusic(stale, true);
        EXPECT_FALSE(device->isMusicPlaying(stale));
        device->stopMusic(stale);
    }
    EXPECT_EQ(device->openMusic("tone.wav"), music);
}

TEST_P(AudioDeviceTest, MusicPlaysUntilStoppedOrOver) {
    const int looped = device->openMusic("tone.wav");
    const int once = device->openMusic("tone.wav");
    const int stopped = device->openMusic("long-tone.wav");
    ASSERT_GE(looped, 0);
    ASSERT_GE(once, 0);
    ASSERT_GE(stopped, 0);
    EXPECT_FALSE(device->isMusicPlaying(looped));

    device->playMusic(looped, true);
    device->playMusic(once, false);
    device->playMusic(stopped, false);
    EXPECT_TRUE(device->isMusicPlaying(stopped));
    device->stopMusic(stopped);
    EXPECT_FALSE(device->isMusicPlaying(stopped));

    // The 100 ms tone, played once, ends; looped, it plays on.
    EXPECT_TRUE(endsWithin(once, std::chrono::seconds(5)));
    EXPECT_TRUE(device->isMusicPlaying(looped));
    device->stopMusic(looped);
    EXPECT_FALSE(device->isMusicPlaying(looped));
}

// Music that holds no samples has nothing to be heard, looped or not.
TEST_P(AudioDeviceTest, MusicWithoutSamplesIsNeverPlaying) {
    craftedsounds::writeWav("empty.wav", 0, 0);
    const int music = device->openMusic("empty.wav");
    ASSERT_GE(music, 0);
    for (bool loop : {false, true}) {
        device->playMusic(music, loop);
        device->update();
        EXPECT_FALSE(device->isMusicPlaying(music)) << (loop ? "looped" : "once");
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, AudioDeviceTest, testing::Values(OPENAL_DEVICE, SILENT_DEVICE),
                         [](const testing::TestParamInfo<DeviceKind>& info) { return std::string(info.param.name); });

// A file in the data folder that is not what it seems. Each is made under the name "eat.wav".
struct HostileFile {
    const char* name;
    void (*make)();
    bool soundLoads;
    bool musicOpens;
};

void PrintTo(const HostileFile& c, std::ostream* out) { *out << c.name; }

const char* const FILE_NAME = "eat.wav";

void makeNothing() {}
void makeText() { testfiles::writeFile(FILE_NAME, "RIFF? no, just text\n"); }
void makeEmptyWav() { craftedsounds::writeWav(FILE_NAME, 0, 0); }
void makeHalfWav() { craftedsounds::writeWav(FILE_NAME, 4000, 2000); }
void makePipedWav() { craftedsounds::writeWav(FILE_NAME, 0x7FFFF000u, 20000); }
void makeWavClaimingAll() { craftedsounds::writeWav(FILE_NAME, 0xFFFFFFFFu, 20000); }
void makeFlacClaiming236() { craftedsounds::writeSilentFlac(FILE_NAME, 0, (1ull << 36) - 1); }
void makeFlacClaimingMoreBlocks() { craftedsounds::writeSilentFlac(FILE_NAME, 20, 30ull * FLAC_BLOCK_SAMPLES); }
void makeTightestFlac() { craftedsounds::writeSilentFlac(FILE_NAME, 100, 100ull * FLAC_BLOCK_SAMPLES); }
void makeFifo() { mkfifo(FILE_NAME, 0600); }
void makeStereoWav() { craftedsounds::writeWav(FILE_NAME, 4000, 4000, 2); }
void makeSixChannelWav() { craftedsounds::writeWav(FILE_NAME, 6000, 6000, 6); }
void makeThreeChannelWav() { craftedsounds::writeWav(FILE_NAME, 6000, 6000, 3); }
void makeDirectory() { mkdir(FILE_NAME, 0700); }
void makeLinkToDevZero() { std::filesystem::create_symlink("/dev/zero", FILE_NAME); }
void makeLinkToFifo() {
    mkfifo("real-fifo", 0600);
    std::filesystem::create_symlink("real-fifo", FILE_NAME);
}
void makeDanglingLink() { std::filesystem::create_symlink("nowhere.wav", FILE_NAME); }
void makeLinkToTone() {
    testfiles::writeToneWav("real-tone.wav");
    std::filesystem::create_symlink("real-tone.wav", FILE_NAME);
}

const HostileFile HOSTILE_FILES[] = {
    {"Missing", makeNothing, false, false},
    {"Text", makeText, false, false},
    // A sound needs samples; a stream may hold none.
    {"EmptyWav", makeEmptyWav, false, true},
    // Half the samples its header claims: too short to decode whole, long enough to stream.
    {"HalfWav", makeHalfWav, false, true},
    // Headers claiming more than the file could hold: 2 GB, 8 GB and 128 GB of samples to allocate.
    {"PipedWav", makePipedWav, false, false},
    {"WavClaimingFourGigabytes", makeWavClaimingAll, false, false},
    {"FortyTwoByteFlacClaiming2To36Samples", makeFlacClaiming236, false, false},
    // Within what its size could hold, but holding less: decoding stops where the data does.
    {"FlacClaimingMoreBlocks", makeFlacClaimingMoreBlocks, false, true},
    // Packed as tightly as FLAC packs: the size check must not refuse a true file.
    {"TightestFlac", makeTightestFlac, true, true},
    // Layouts OpenAL plays, and one it has no format for.
    {"StereoWav", makeStereoWav, true, true},
    {"SixChannelWav", makeSixChannelWav, true, true},
    {"ThreeChannelWav", makeThreeChannelWav, false, false},
    {"Fifo", makeFifo, false, false},
    {"Directory", makeDirectory, false, false},
    {"LinkToDevZero", makeLinkToDevZero, false, false},
    {"LinkToFifo", makeLinkToFifo, false, false},
    {"DanglingLink", makeDanglingLink, false, false},
    {"LinkToTone", makeLinkToTone, true, true},
};

class HostileFileTest : public testing::TestWithParam<std::tuple<DeviceKind, HostileFile>>,
                        protected DeviceFixture {
protected:
    void SetUp() override { armAlarm(); }
    void TearDown() override { disarmAlarm(); }
};

// Every file gives its answer at once: nothing blocks on a FIFO, spins on a directory, reads
// /dev/zero for ever, allocates what a header claims or lets std::bad_alloc out.
TEST_P(HostileFileTest, AnswersAtOnceWithoutReadingPastTheFile) {
    const DeviceKind& kind = std::get<0>(GetParam());
    const HostileFile& file = std::get<1>(GetParam());
    file.make();
    std::unique_ptr<mv::AudioDevice> device = kind.make();
    EXPECT_EQ(device->loadSound(FILE_NAME) >= 0, file.soundLoads);
    EXPECT_EQ(device->openMusic(FILE_NAME) >= 0, file.musicOpens);
}

INSTANTIATE_TEST_SUITE_P(Files, HostileFileTest,
                         testing::Combine(testing::Values(OPENAL_DEVICE, SILENT_DEVICE), testing::ValuesIn(HOSTILE_FILES)),
                         [](const testing::TestParamInfo<std::tuple<DeviceKind, HostileFile>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

} // namespace
