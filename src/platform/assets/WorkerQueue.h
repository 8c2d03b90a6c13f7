#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// One background thread that runs jobs in the order they were posted: archives are opened and
// archive assets decoded there, never two at a time. A job touches no scene object; it leaves
// its result in state shared with a request that the main thread polls.
class WorkerQueue {
public:
    WorkerQueue();
    // Jobs still queued are dropped; the one running is allowed to finish.
    ~WorkerQueue();
    WorkerQueue(const WorkerQueue&) = delete;
    WorkerQueue& operator=(const WorkerQueue&) = delete;

    // The queue the archives use.
    static WorkerQueue& Shared();

    void Post(std::function<void()> job);
    // Blocks until every job posted so far has run (tools and benchmarks that want a result now).
    void WaitIdle();
    // No job queued and none running.
    bool Idle();

    // In lockstep, a request that is polled before its job has run waits for the queue, so that
    // background work finishes on the first poll and a headless run plays the same frames
    // however fast the machine is.
    static void SetLockstep(bool lockstep) { lockstep_ = lockstep; }
    static bool Lockstep() { return lockstep_; }
    // What every request's poll calls first.
    static void AwaitIfLockstep() {
        if (lockstep_) Shared().WaitIdle();
    }

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
    static inline bool lockstep_ = false;
};

}  // namespace platform
