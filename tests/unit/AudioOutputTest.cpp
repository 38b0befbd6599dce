#include "TestFiles.h"
#include "WaveRecording.h"
#include "backend/audio/AudioDevices.h"

#include <morvane/audio/Music.h>
#include <morvane/audio/Sound.h>
#include <morvane/app/GameManager.h>
#include <morvane/core/LogManager.h>
#include <morvane/resources/ResourceManager.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

// The process's own device, as a game meets it: each test needs a process in which no audio has
// started yet, as ctest gives every test.
namespace {

using testfiles::logCount;
using testfiles::logLines;

// Standard error sent to a file while the test looks.
class StderrCapture {
public:
    explicit StderrCapture(const char* path) : m_path(path), m_saved(dup(STDERR_FILENO)) {
        std::fflush(stderr);
        std::FILE* file = std::fopen(path, "w");
        dup2(fileno(file), STDERR_FILENO);
        std::fclose(file);
    }
    ~StderrCapture() { restore(); }

    std::vector<std::string> lines() {
        restore();
        return testfiles::readLines(m_path);
    }

private:
    void restore() {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
    }

    std::string m_path;
    int m_saved;
};

const char* const LOST_LINE = "AudioOutput: the audio device was lost; playing without sound.";

// OpenAL Soft's wave driver writes the mix to a file; with the file size limited, its writes
// fail part way through, as a full disk makes them, and OpenAL Soft drops the device. A music
// stream with a thread of its own would then decode the looping music as fast as it could, a
// whole core for the rest of the run.
class LostOutputTest : public testing::Test {
protected:
    static constexpr rlim_t WAVE_FILE_LIMIT = 64 * 1024;

    void SetUp() override {
        ASSERT_EQ(mv::LogManager::getInstance().startUp(), 0);
        mv::LogManager::getInstance().setAutoFlush(true);
        waverecording::recordTo("played.wav");
        testfiles::writeToneWav("music.wav", 2000);
        testfiles::writeToneWav("sound.wav", 50);
        // Writes past the limit fail with EFBIG instead of ending the process.
        signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit smaller = saved;
        smaller.rlim_cur = WAVE_FILE_LIMIT;
        limited = setrlimit(RLIMIT_FSIZE, &smaller) == 0;
        ASSERT_TRUE(limited);
    }

    void TearDown() override {
        if (limited)
            setrlimit(RLIMIT_FSIZE, &saved);
    }

    // Runs frames until the device says it went silent or the time is up.
    bool silentWithin(std::chrono::seconds time) {
        const auto deadline = std::chrono::steady_clock::now() + time;
        while (!mv::isAudioSilent() && std::chrono::steady_clock::now() < deadline) {
            mv::audioDevice().update();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return mv::isAudioSilent();
    }

    rlimit saved{};
    bool limited = false;
};

TEST_F(LostOutputTest, StopsTheMusicAndSoundsSaysSoOnceAndPlaysOnSilently) {
    mv::Music music;
    mv::Sound sound;
    ASSERT_EQ(music.loadAudio("music.wav"), 0);
    ASSERT_EQ(sound.loadAudio("sound.wav"), 0);
    ASSERT_FALSE(mv::isAudioSilent()) << "the wave driver did not open";
    music.play(true);
    sound.play(false);
    ASSERT_TRUE(music.isPlaying());

    ASSERT_TRUE(silentWithin(std::chrono::seconds(10))) << "the lost device went unnoticed";
    EXPECT_FALSE(music.isPlaying());
    EXPECT_STREQ(mv::getAudioSilenceReason(), "the audio device was lost");
    EXPECT_EQ(logCount(LOST_LINE), 1);

    // Playing on: nothing starts, and nothing more is said.
    music.play(true);
    sound.play(false);
    for (int frame = 0; frame < 5; ++frame)
        mv::audioDevice().update();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(music.getPlayCount(), 2);
    EXPECT_EQ(sound.getPlayCount(), 2);
    EXPECT_EQ(logCount(LOST_LINE), 1);

    // Loading still answers as it did.
    mv::Sound later;
    EXPECT_EQ(later.loadAudio("sound.wav"), 0);
    EXPECT_EQ(later.loadAudio("missing.wav"), -1);
}

// With no output at all, every load still logs its usual line (the files are fine), and the
// first frame says once, in the log and on stderr, that the game plays without sound and why.
TEST(NoOutputTest, FirstFrameSaysOnceThatTheGamePlaysWithoutSoundAndWhy) {
    setenv("ALSOFT_DRIVERS", "bogus", 1);
    testfiles::writeToneWav("eat.wav");
    testfiles::writeToneWav("ocean.wav", 500);
    mv::GameManager& game = mv::GameManager::getInstance();
    game.startUp();
    const std::vector<std::string> before = logLines();

    mv::ResourceManager& resources = mv::ResourceManager::getInstance();
    ASSERT_EQ(resources.loadSound("eat.wav", "eat"), 0);
    ASSERT_EQ(resources.loadMusic("ocean.wav", "ocean"), 0);
    std::vector<std::string> expected = before;
    expected.push_back("ResourceManager::loadSound - Successfully loaded sound: eat.wav with label: eat");
    expected.push_back("ResourceManager::loadMusic - Successfully loaded music: ocean.wav with label: ocean");
    EXPECT_EQ(logLines(), expected);
    EXPECT_TRUE(mv::isAudioSilent());
    EXPECT_STREQ(mv::getAudioSilenceReason(), "no audio device could be opened (ALSOFT_DRIVERS=\"bogus\" names no driver that opens)");

    const std::string line =
        "AudioOutput: no audio device could be opened (ALSOFT_DRIVERS=\"bogus\" names no driver that opens); playing without sound.";
    StderrCapture stderrText("stderr.txt");
    resources.getMusic("ocean")->play(true);
    for (int frame = 0; frame < 3; ++frame) {
        resources.getSound("eat")->play(false);
        game.runFrame();
    }
    EXPECT_EQ(stderrText.lines(), std::vector<std::string>{line});
    expected.push_back(line);
    std::vector<std::string> audioLines;
    for (const std::string& logged : logLines())
        if (logged.rfind("ResourceManager::", 0) == 0 || logged.rfind("AudioOutput:", 0) == 0)
            audioLines.push_back(logged);
    EXPECT_EQ(audioLines, std::vector<std::string>(expected.begin() + static_cast<long>(before.size()), expected.end()));
    EXPECT_EQ(resources.getSound("eat")->getPlayCount(), 3);
    EXPECT_TRUE(resources.getMusic("ocean")->isPlaying());
}

} // namespace
