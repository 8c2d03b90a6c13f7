#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/assets/WorkerQueue.h"

using namespace platform;

namespace {

// Jobs run one at a time in the order posted; the queue is idle only with none queued or running.
TEST(WorkerQueue, RunsJobsInOrderAndIsIdleOnlyWhenNoneIsLeft) {
    WorkerQueue queue;
    EXPECT_TRUE(queue.Idle());
    std::atomic<bool> release{false};
    std::vector<int> ran;
    queue.Post([&] {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ran.push_back(1);
    });
    queue.Post([&] { ran.push_back(2); });
    EXPECT_FALSE(queue.Idle());  // one running, one queued
    release = true;
    queue.WaitIdle();
    EXPECT_TRUE(queue.Idle());
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

}  // namespace
