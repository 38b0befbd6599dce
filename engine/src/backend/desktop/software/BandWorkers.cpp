/*
 * Shares a job's numbered tasks between sleeping threads and the caller. run() publishes the job
 * under the mutex, raises the round and wakes the workers; every thread, the caller's included,
 * then draws task numbers from one atomic counter until they run out. The last worker to finish
 * wakes run(), so no worker is still using the job when it returns.
 */
#include "backend/desktop/software/BandWorkers.h"

#include <algorithm>
#include <system_error>

#include <morvane/core/Platform.h>

namespace mv {

BandWorkers::BandWorkers(int threads)
    : m_threads(), m_mutex(), m_started(), m_finished(), m_job(nullptr), m_tasks(0), m_next(0), m_busy(0),
      m_round(0), m_stopping(false) {
    for (int thread = 1; thread < threads; ++thread) {
        try {
            m_threads.emplace_back(&BandWorkers::work, this, thread);
        } catch (const std::system_error&) {
            // The threads made so far do the work.
            break;
        }
    }
}

BandWorkers::~BandWorkers() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_started.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

int BandWorkers::getThreadCount() const { return static_cast<int>(m_threads.size()) + 1; }

int BandWorkers::usefulThreads(int limit) {
    return std::max(1, std::min(Platform::usableCores(), limit));
}

void BandWorkers::run(Job& job, int tasks) {
    if (m_threads.empty() || tasks <= 1) {
        for (int task = 0; task < tasks; ++task)
            job.run(task, 0);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_job = &job;
        m_tasks = tasks;
        // Relaxed order is enough: the mutex hands m_job and m_tasks to the workers, and the
        // counter just gives out distinct numbers.
        m_next.store(0, std::memory_order_relaxed);
        // Workers that find no task left count too, so none can still be in runTasks() when a
        // later round resets the counter.
        m_busy = static_cast<int>(m_threads.size());
        ++m_round;
    }
    m_started.notify_all();
    runTasks(0);
    std::unique_lock<std::mutex> lock(m_mutex);
    m_finished.wait(lock, [this] { return m_busy == 0; });
    m_job = nullptr;
}

void BandWorkers::runTasks(int thread) {
    for (int task = m_next.fetch_add(1, std::memory_order_relaxed); task < m_tasks;
         task = m_next.fetch_add(1, std::memory_order_relaxed))
        m_job->run(task, thread);
}

void BandWorkers::work(int thread) {
    unsigned int seen = 0;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        // The round, not the wake-up, tells of new work: a worker not yet waiting at notify_all()
        // still sees it.
        m_started.wait(lock, [&] { return m_stopping || m_round != seen; });
        if (m_stopping)
            return;
        seen = m_round;
        lock.unlock();
        runTasks(thread);
        lock.lock();
        if (--m_busy == 0)
            m_finished.notify_one();
    }
}

} // namespace mv
