#include "CraftedSounds.h"
#include "TestFiles.h"
#include "WaveRecording.h"
#include "backend/audio/OpenAlAudioDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

// Music streamed as a game streams it, one update a frame, recorded by OpenAL Soft's wave driver:
// the recording shows whether the queue ever ran dry, at a loop's seam or in a long frame, and
// whether music played once is heard to its end.
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using waverecording::RECORDING_RATE;

struct StreamCase {
    const char* name;
    int toneMilliseconds;
    bool loop;
    int frameMilliseconds;
    int playMilliseconds;
};

void PrintTo(const StreamCase& c, std::ostream* out) { *out << c.name; }

// What the recording holds between the first and the last sample that is heard.
struct Heard {
    int milliseconds = 0;
    // The longest stretch of silence inside it.
    int longestGapSamples = 0;
};

// The test tone is a square wave of amplitude 8000: anything near zero is silence.
constexpr int QUIET = 1000;

Heard heardIn(const std::vector<std::int16_t>& samples) {
    Heard heard;
    std::size_t first = samples.size();
    std::size_t last = 0;
    for (std::size_t i = 0; i < samples.size(); ++i)
        if (std::abs(samples[i]) > QUIET) {
            first = std::min(first, i);
            last = i;
        }
    if (first >= samples.size())
        return heard;
    heard.milliseconds = static_cast<int>((last - first) * 1000 / RECORDING_RATE);
    int gap = 0;
    for (std::size_t i = first; i <= last; ++i) {
        gap = std::abs(samples[i]) > QUIET ? 0 : gap + 1;
        heard.longestGapSamples = std::max(heard.longestGapSamples, gap);
    }
    return heard;
}

const StreamCase STREAM_CASES[] = {
    // A short loop starts over many times, each seam decoded in some frame or other.
    {"LoopedAtFrameRate", 250, true, 33, 3000},
    // Frames of a second: the queue must outlast each of them.
    {"LoopedThroughFramesOfASecond", 250, true, 1000, 4000},
    // Longer than the queue: heard to its end only if the buffers are refilled, and then over.
    {"PlayedOnceLongerThanTheQueue", 2500, false, 33, 3500},
};

class StreamRecordingTest : public testing::TestWithParam<StreamCase> {};

TEST_P(StreamRecordingTest, IsHeardWithoutAGapForAsLongAsItPlays) {
    const StreamCase& c = GetParam();
    waverecording::recordTo("played.wav");
    testfiles::writeToneWav("music.wav", c.toneMilliseconds);
    int playedMilliseconds = 0;
    {
        mv::OpenAlAudioDevice device;
        ASSERT_TRUE(device.isOpen()) << "the wave driver did not open";
        const int music = device.openMusic("music.wav");
        ASSERT_GE(music, 0);
        device.playMusic(music, c.loop);
        const Clock::time_point start = Clock::now();
        bool playingAtTheToneEnd = true;
        while (Clock::now() - start < milliseconds(c.playMilliseconds)) {
            device.update();
            std::this_thread::sleep_for(milliseconds(c.frameMilliseconds));
            if (Clock::now() - start < milliseconds(c.toneMilliseconds - 200))
                playingAtTheToneEnd = playingAtTheToneEnd && device.isMusicPlaying(music);
        }
        EXPECT_TRUE(playingAtTheToneEnd) << "stopped before its end";
        EXPECT_EQ(device.isMusicPlaying(music), c.loop);
        device.stopMusic(music);
        // A loaded machine oversleeps: what counts is how long it really played.
        playedMilliseconds = static_cast<int>(std::chrono::duration_cast<milliseconds>(Clock::now() - start).count());
    }

    const Heard heard = heardIn(waverecording::recordedSamples("played.wav"));
    const int expected = c.loop ? playedMilliseconds : c.toneMilliseconds;
    EXPECT_NEAR(heard.milliseconds, expected, 150);
    // A millisecond: the tone's own half-periods are far shorter, a dry queue far longer.
    EXPECT_LE(heard.longestGapSamples, RECORDING_RATE / 1000) << "the stream ran dry";
}

INSTANTIATE_TEST_SUITE_P(Streams, StreamRecordingTest, testing::ValuesIn(STREAM_CASES),
                         [](const testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.name); });

struct LoopedFile {
    const char* name;
    void (*make)(const char* path);
    // What a decoder may say of a file that lies about its length, once.
    std::size_t mostLines;
};

void PrintTo(const LoopedFile& c, std::ostream* out) { *out << c.name; }

void makeTone(const char* path) { testfiles::writeToneWav(path, 50); }
// A header promising twice the samples the file holds.
void makeHalfWav(const char* path) { craftedsounds::writeWav(path, 4000, 2000); }

class LoopedStderrTest : public testing::TestWithParam<LoopedFile> {};

// A short loop starts over some twenty times a second, and a decoder asked to read past the end
// says so on stderr: the stream never asks, once it knows where the end is.
TEST_P(LoopedStderrTest, StartingOverSaysNothing) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    GetParam().make("music.wav");
    ASSERT_NE(std::freopen("stderr.txt", "w", stderr), nullptr);
    {
        mv::OpenAlAudioDevice device;
        const int music = device.openMusic("music.wav");
        ASSERT_GE(music, 0);
        device.playMusic(music, true);
        for (int frame = 0; frame < 30; ++frame) {
            device.update();
            std::this_thread::sleep_for(milliseconds(33));
        }
        EXPECT_TRUE(device.isMusicPlaying(music));
    }
    std::fflush(stderr);
    EXPECT_LE(testfiles::readLines("stderr.txt").size(), GetParam().mostLines);
}

INSTANTIATE_TEST_SUITE_P(Files, LoopedStderrTest,
                         testing::Values(LoopedFile{"WholeFile", makeTone, 0},
                                         LoopedFile{"ShorterThanItsHeader", makeHalfWav, 1}),
                         [](const testing::TestParamInfo<LoopedFile>& info) { return std::string(info.param.name); });

} // namespace
