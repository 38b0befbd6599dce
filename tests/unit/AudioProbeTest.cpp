#include "HostProcess.h"
#include "TestFiles.h"
#include "backend/audio/AudioDevices.h"
#include "backend/audio/AudioProbe.h"
#include "backend/audio/ChildTrial.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void noHandler(int) {}

// The dispositions a host program may have set before the engine probes.
struct SignalSetting {
    const char* name;
    void (*apply)();
};

void PrintTo(const SignalSetting& c, std::ostream* out) { *out << c.name; }

void defaultSignals() { signal(SIGCHLD, SIG_DFL); }
void sigchldIgnored() { signal(SIGCHLD, SIG_IGN); }

// A handler installed without SA_RESTART makes the child's exit interrupt the parent's calls.
void sigchldInterrupts() {
    struct sigaction action {};
    action.sa_handler = noHandler;
    sigemptyset(&action.sa_mask);
    sigaction(SIGCHLD, &action, nullptr);
}

// A host that reaps every child in its handler, as servers do, takes the exit status first.
void reapEveryChild(int) {
    const int savedErrno = errno;
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    errno = savedErrno;
}

void sigchldReapsEveryChild() {
    struct sigaction action {};
    action.sa_handler = reapEveryChild;
    sigemptyset(&action.sa_mask);
    sigaction(SIGCHLD, &action, nullptr);
}

// A signal every millisecond interrupts every wait, again and again.
void signalEveryMillisecond() {
    struct sigaction action {};
    action.sa_handler = noHandler;
    sigemptyset(&action.sa_mask);
    sigaction(SIGUSR1, &action, nullptr);
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGUSR1;
    timer_t timer;
    if (timer_create(CLOCK_MONOTONIC, &event, &timer) != 0)
        _exit(90);
    const itimerspec everyMillisecond{{0, 1000000}, {0, 1000000}};
    timer_settime(timer, 0, &everyMillisecond, nullptr);
}

const char* const TRIAL_PID_FILE = "trial.pid";

bool passes() { return true; }
bool fails() { return false; }
bool crashes() {
    std::abort();
}
bool neverEnds() {
    testfiles::writeFile(TRIAL_PID_FILE, std::to_string(getpid()));
    for (;;)
        pause();
}

// Bits of the host's exit status.
constexpr int PASSES_GAVE_TRUE = 1;
constexpr int FAILS_GAVE_FALSE = 2;
constexpr int CRASH_GAVE_FALSE = 4;
constexpr int HANG_GAVE_FALSE_IN_TIME = 8;
constexpr int HUNG_CHILD_IS_GONE = 16;
constexpr int ALL_WELL = 31;

constexpr int TRIAL_TIMEOUT_MS = 300;

int tryEveryKindOfTrial() {
    using Clock = std::chrono::steady_clock;
    int result = 0;
    if (mv::trialPassesInChild(passes, TRIAL_TIMEOUT_MS))
        result |= PASSES_GAVE_TRUE;
    if (!mv::trialPassesInChild(fails, TRIAL_TIMEOUT_MS))
        result |= FAILS_GAVE_FALSE;
    if (!mv::trialPassesInChild(crashes, TRIAL_TIMEOUT_MS))
        result |= CRASH_GAVE_FALSE;
    const Clock::time_point start = Clock::now();
    const bool hangPassed = mv::trialPassesInChild(neverEnds, TRIAL_TIMEOUT_MS);
    // The timeout and the kill, with a wide margin for a loaded machine.
    if (!hangPassed && Clock::now() - start < std::chrono::seconds(5))
        result |= HANG_GAVE_FALSE_IN_TIME;
    const std::vector<std::string> pid = testfiles::readLines(TRIAL_PID_FILE);
    if (pid.size() == 1 && kill(static_cast<pid_t>(std::stol(pid[0])), 0) != 0 && errno == ESRCH)
        result |= HUNG_CHILD_IS_GONE;
    return result;
}

class ChildTrialTest : public testing::TestWithParam<SignalSetting> {};

TEST_P(ChildTrialTest, AnswersInBoundedTimeAndLeavesNoChild) {
    const int status = runInHost([] {
        GetParam().apply();
        return tryEveryKindOfTrial();
    });
    ASSERT_TRUE(WIFEXITED(status)) << "the host hung or crashed";
    EXPECT_EQ(WEXITSTATUS(status), ALL_WELL);
}

INSTANTIATE_TEST_SUITE_P(Signals, ChildTrialTest,
                         testing::Values(SignalSetting{"DefaultSigchld", defaultSignals},
                                         SignalSetting{"IgnoredSigchld", sigchldIgnored},
                                         SignalSetting{"InterruptingSigchldHandler", sigchldInterrupts},
                                         SignalSetting{"HandlerReapsEveryChild", sigchldReapsEveryChild},
                                         SignalSetting{"SignalEveryMillisecond", signalEveryMillisecond}),
                         [](const testing::TestParamInfo<SignalSetting>& info) { return std::string(info.param.name); });

// The host's verdict on the real audio probe: 1 silent, 2 a device opened.
int probeAudio() {
    unsetenv("ALSOFT_DRIVERS");
    const bool silent = mv::probeAudioOutput() != nullptr;
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    const bool nullDriver = drivers && std::string(drivers) == "null";
    if (nullDriver != silent)
        return 3;
    return silent ? 1 : 2;
}

// A host that ignores SIGCHLD gets the probe's answer, the same as one that does not, and in
// bounded time: its child is reaped by the kernel, so no exit status can carry the answer.
TEST(AudioProbeTest, ProbeEndsWithTheSameAnswerWhenTheHostIgnoresSigchld) {
    const int usual = runInHost([] {
        defaultSignals();
        return probeAudio();
    });
    ASSERT_TRUE(WIFEXITED(usual));
    ASSERT_NE(WEXITSTATUS(usual), 3);

    const int ignoring = runInHost([] {
        sigchldIgnored();
        return probeAudio();
    });
    ASSERT_TRUE(WIFEXITED(ignoring)) << "the probe hung with SIGCHLD ignored";
    EXPECT_EQ(WEXITSTATUS(ignoring), WEXITSTATUS(usual));
}

// A driver choice in the environment, and what the probe makes of it.
struct DriverChoice {
    const char* name;
    const char* drivers;
    bool opens;
};

void PrintTo(const DriverChoice& c, std::ostream* out) { *out << c.name; }

const char* const HOST_STDERR = "host-stderr.txt";
constexpr int HOST_SILENT = 1;
constexpr int HOST_SOUNDING = 2;

// Plays looped music and a sound for a while as a game would, frame by frame, with stderr kept.
int playForAWhile(const DriverChoice& choice) {
    std::freopen(HOST_STDERR, "w", stderr);
    setenv("ALSOFT_DRIVERS", choice.drivers, 1);
    // Should a sound server run here after all, the pulse driver must still find none.
    setenv("PULSE_SERVER", "unix:/nonexistent/morvane-test/native", 1);
    testfiles::writeToneWav("music.wav", 1000);
    testfiles::writeToneWav("sound.wav", 50);
    mv::AudioDevice& device = mv::audioDevice();
    const int music = device.openMusic("music.wav");
    const int sound = device.loadSound("sound.wav");
    if (music < 0 || sound < 0)
        return 90;
    device.playMusic(music, true);
    for (int frame = 0; frame < 30; ++frame) {
        device.playSound(sound, false);
        device.update();
        usleep(16000);
    }
    const int verdict = mv::isAudioSilent() ? HOST_SILENT : HOST_SOUNDING;
    std::fflush(stderr);
    return verdict;
}

class DriverChoiceTest : public testing::TestWithParam<DriverChoice> {};

// A driver named in ALSOFT_DRIVERS is tried like any other: one that cannot open gives silence
// and one line, not a stream of OpenAL errors on stderr and a busy core.
TEST_P(DriverChoiceTest, NamedDriverIsProbedAndOneThatCannotOpenGivesOneLineOfSilence) {
    const DriverChoice choice = GetParam();
    const int status = runInHost([&choice] { return playForAWhile(choice); });
    ASSERT_TRUE(WIFEXITED(status)) << "the host hung or crashed";
    ASSERT_NE(WEXITSTATUS(status), 90) << "the test files did not load";
    const std::vector<std::string> lines = testfiles::readLines(HOST_STDERR);
    if (choice.opens) {
        EXPECT_EQ(WEXITSTATUS(status), HOST_SOUNDING);
        EXPECT_EQ(lines, std::vector<std::string>{});
    } else {
        EXPECT_EQ(WEXITSTATUS(status), HOST_SILENT);
        const std::string line = std::string("AudioOutput: no audio device could be opened (ALSOFT_DRIVERS=\"") +
                                 choice.drivers + "\" names no driver that opens); playing without sound.";
        EXPECT_EQ(lines, std::vector<std::string>{line});
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, DriverChoiceTest,
                         testing::Values(DriverChoice{"PulseWithoutServer", "pulse", false},
                                         DriverChoice{"Unknown", "bogus", false}, DriverChoice{"Empty", "", false},
                                         DriverChoice{"Null", "null", true}),
                         [](const testing::TestParamInfo<DriverChoice>& info) { return std::string(info.param.name); });

} // namespace
