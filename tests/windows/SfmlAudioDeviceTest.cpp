// SFML's own audio, as Windows plays it: an output that goes away mid-game.
#include "backend/audio/SfmlAudioDevice.h"

#include "TestFiles.h"

#include <morvane/core/LogManager.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Counted in the log after the loss, so it must match the device's wording exactly.
const char* const LOST_LINE = "AudioOutput: the audio device was lost; playing without sound.";

// Shared by both tests, so each sets it before constructing its device; otherwise a value left by
// an earlier test would carry over.
bool present = true;

// Reads the flag at call time, which lets a test take the output away while the device lives.
bool outputThere() { return present; }

// Longer than the device waits between looks at the system's devices.
void waitForALook() { std::this_thread::sleep_for(std::chrono::milliseconds(600)); }

} // namespace

TEST(SfmlAudioDeviceTest, ALostOutputStopsEverythingSaysSoOnceAndPlaysOnSilently) {
    ASSERT_EQ(mv::LogManager::getInstance().startUp(), 0);
    present = true;
    testfiles::writeToneWav("tone.wav", 200);
    mv::SfmlAudioDevice device(outputThere);
    ASSERT_TRUE(device.isOpen());
    const int sound = device.loadSound("tone.wav");
    const int music = device.openMusic("tone.wav");
    ASSERT_GE(sound, 0);
    ASSERT_GE(music, 0);
    device.playSound(sound, true);
    device.playMusic(music, true);
    device.update();
    EXPECT_EQ(device.getSilenceReason(), nullptr) << "the output is still there";

    present = false;
    // Must come between the flip and update(), or the device may not have looked again yet.
    waitForALook();
    device.update();
    EXPECT_STREQ(device.getSilenceReason(), "the audio device was lost");
    EXPECT_FALSE(device.isMusicPlaying(music));
    device.playMusic(music, true);
    device.playSound(sound, false);
    EXPECT_FALSE(device.isMusicPlaying(music)) << "plays are ignored once the output is gone";
    // Bringing the output back checks that its return adds no second loss line to the log.
    present = true;
    waitForALook();
    device.update();
    EXPECT_EQ(testfiles::logCount(LOST_LINE), 1);
    EXPECT_GE(device.loadSound("tone.wav"), 0) << "loads answer as they did";
    EXPECT_EQ(device.loadSound("missing.wav"), -1);
}

TEST(SfmlAudioDeviceTest, WithoutAnOutputTheDeviceDoesNotOpen) {
    // Set before construction, since isOpen() is checked without any update() in between.
    present = false;
    const mv::SfmlAudioDevice device(outputThere);
    EXPECT_FALSE(device.isOpen());
}
