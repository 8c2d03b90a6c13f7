/*
 * Jobs pass from Post to the thread's Run loop through jobs_, with mutex_ guarding the queue and
 * both flags. Post signals wake_; Run takes the front job, runs it with the mutex released, and
 * signals idle_ once nothing is queued, which is what WaitIdle sleeps on.
 */
#include "platform/assets/WorkerQueue.h"

#include <exception>
#include <utility>

#include "platform/core/Log.h"

namespace platform {

WorkerQueue::WorkerQueue() : thread_([this] { Run(); }) {}

WorkerQueue::~WorkerQueue() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

WorkerQueue& WorkerQueue::Shared() {
    static WorkerQueue queue;
    return queue;
}

void WorkerQueue::Post(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void WorkerQueue::WaitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

bool WorkerQueue::Idle() {
    std::lock_guard<std::mutex> lock(mutex_);
    return jobs_.empty() && !busy_;
}

void WorkerQueue::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) break;
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set under the same lock as the pop, so WaitIdle cannot see an empty queue while the job
        // taken from it has yet to run.
        busy_ = true;
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            // A job reports through its request; one that throws must not take the thread down.
            Log::Error(std::string("Background job failed: ") + e.what());
        }
        // Destroys the job's captures while the mutex is free and before the queue counts as idle.
        job = nullptr;
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

}  // namespace platform
