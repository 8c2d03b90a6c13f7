#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/RoutinePool.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

using namespace platform;

namespace {

TEST(RoutinePool, AFreedBlockServesTheNextSizeOfItsClassOnly) {
    struct Case {
        size_t first, second;
        bool reused;
    };
    const Case cases[] = {
        {100, 120, true},                        // both in 65..128
        {64, 65, false},                         // either side of a class edge
        {1, 64, true},                           // the smallest class
        {1024, 961, true},                       // the largest class
        {897, 960, true},  {1024, 1025, false},  // above the classes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
        void* a = RoutinePool::Allocate(c.first);
        const size_t held = RoutinePool::FreeBlocks(c.first);
        RoutinePool::Release(a, c.first);
        EXPECT_EQ(RoutinePool::FreeBlocks(c.first), held + 1);
        const int64_t heap = RoutinePool::HeapAllocations();
        void* b = RoutinePool::Allocate(c.second);
        if (c.reused) {
            EXPECT_EQ(b, a);
            EXPECT_EQ(RoutinePool::HeapAllocations(), heap);
            EXPECT_EQ(RoutinePool::FreeBlocks(c.first), held);
        } else {
            EXPECT_NE(b, a);
            EXPECT_EQ(RoutinePool::FreeBlocks(c.first), held + 1);
        }
        RoutinePool::Release(b, c.second);
    }
}

TEST(RoutinePool, BlocksAboveTheClassesComeFromTheHeapAndGoBackToIt) {
    const size_t retained = RoutinePool::RetainedBytes();
    const int64_t heap = RoutinePool::HeapAllocations();
    for (int i = 0; i < 2; ++i) {
        void* big = RoutinePool::Allocate(RoutinePool::kLargestClass + 1);
        ASSERT_NE(big, nullptr);
        RoutinePool::Release(big, RoutinePool::kLargestClass + 1);
        EXPECT_EQ(RoutinePool::FreeBlocks(RoutinePool::kLargestClass + 1), 0u);
        EXPECT_EQ(RoutinePool::RetainedBytes(), retained);
    }
    EXPECT_EQ(RoutinePool::HeapAllocations(), heap + 2);
}

// Each thread has lists of its own, and a thread keeps no more than the budget: blocks freed
// beyond it go back to the heap. (The thread's lists are freed when it ends; the sanitizer
// build's leak check holds that.)
TEST(RoutinePool, ThreadsKeepTheirOwnListsWithinTheBudget) {
    void* fromMain = RoutinePool::Allocate(200);
    const size_t mainHeld = RoutinePool::FreeBlocks(200);
    size_t threadHeldAtStart = 1, threadHeldAfterRelease = 0, retained = 0, full = 0;
    std::thread worker([&] {
        threadHeldAtStart = RoutinePool::FreeBlocks(200);
        RoutinePool::Release(fromMain, 200);  // taken on the main thread, freed here
        threadHeldAfterRelease = RoutinePool::FreeBlocks(200);

        const size_t count = RoutinePool::kRetainedBytes / RoutinePool::kLargestClass + 4;
        std::vector<void*> blocks;
        for (size_t i = 0; i < count; ++i)
            blocks.push_back(RoutinePool::Allocate(RoutinePool::kLargestClass));
        for (void* b : blocks)
            RoutinePool::Release(b, RoutinePool::kLargestClass);
        retained = RoutinePool::RetainedBytes();
        full = RoutinePool::FreeBlocks(RoutinePool::kLargestClass);
    });
    worker.join();
    EXPECT_EQ(threadHeldAtStart, 0u);
    EXPECT_EQ(threadHeldAfterRelease, 1u);
    EXPECT_EQ(RoutinePool::FreeBlocks(200), mainHeld);
    EXPECT_LE(retained, RoutinePool::kRetainedBytes);
    // The 256-byte block from the main thread stands in the budget, so one 1024 block fewer fits.
    EXPECT_EQ(full, (RoutinePool::kRetainedBytes - 256) / RoutinePool::kLargestClass);
}

class Host : public Component {};

Routine Waiting(int& steps) {
    ++steps;
    co_await NextFrame{};
    ++steps;
    co_await Frames{2};
    ++steps;
}

Routine Nesting(int& steps) {
    co_await Waiting(steps);
    co_await Waiting(steps);
}

// Once a routine has run, the next ones of the same kind take their frames from the pool.
TEST(RoutinePool, RoutinesThatEndLeaveTheirFramesForTheNextOnes) {
    World world;
    Host* host = SceneObject::Create("host")->AddComponent<Host>();
    int steps = 0;
    host->StartRoutine(Nesting(steps));
    host->StartRoutine(Waiting(steps));
    world.StepFrames(10);
    ASSERT_EQ(steps, 9);
    const int64_t heap = RoutinePool::HeapAllocations();
    for (int round = 0; round < 3; ++round) {
        host->StartRoutine(Nesting(steps));
        host->StartRoutine(Waiting(steps));
        world.StepFrames(10);
    }
    EXPECT_EQ(steps, 36);
    EXPECT_EQ(RoutinePool::HeapAllocations(), heap);
    // A stopped routine gives its frames back as well.
    const RoutineHandle stopped = host->StartRoutine(Nesting(steps));
    world.Step();
    host->StopRoutine(stopped);
    world.Step();
    host->StartRoutine(Nesting(steps));
    world.StepFrames(10);
    EXPECT_EQ(RoutinePool::HeapAllocations(), heap);
}

}  // namespace
