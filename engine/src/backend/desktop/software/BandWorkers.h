#ifndef MORVANE_BACKEND_DESKTOP_SOFTWARE_BANDWORKERS_H
#define MORVANE_BACKEND_DESKTOP_SOFTWARE_BANDWORKERS_H

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace mv {

// A few threads that compose a frame's bands beside the one that asks, made once and kept until
// the window closes, so that a frame starts no thread and allocates nothing. They run only inside
// run(); the game and everything else stay on the calling thread.
class BandWorkers {
public:
    // Work split into numbered tasks, each run once, on any of the threads.
    class Job {
    public:
        // thread is 0 for the caller's, then 1 up to getThreadCount() - 1.
        virtual void run(int task, int thread) = 0;

    protected:
        ~Job() = default;
    };

    // As many threads as given, the caller's among them; fewer if the system makes no more.
    explicit BandWorkers(int threads);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    int getThreadCount() const;
    // Runs every task of the job and returns when all are done.
    void run(Job& job, int tasks);

    // The threads worth having here: one a core this process may run on, at most the limit.
    static int usefulThreads(int limit);

private:
    void work(int thread);
    void runTasks(int thread);

    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_started;
    std::condition_variable m_finished;
    Job* m_job;
    int m_tasks;
    std::atomic<int> m_next;
    // Workers still at this round's tasks.
    int m_busy;
    unsigned int m_round;
    bool m_stopping;
};

} // namespace mv

#endif
