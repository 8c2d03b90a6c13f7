#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Memory for routine frames. A routine that has ended gives its frame back to a free list of its
// size class, and the next routine of that class takes it, so routines that start and end over
// and over stop reaching the heap once the most of them ever alive at once have run.
//
// Classes are multiples of kGranule up to kLargestClass; a larger frame comes straight from the
// heap and goes straight back. Each thread has lists of its own (a block freed on another thread
// than the one that took it joins that thread's lists); they go back to the heap when the thread
// ends. Once a thread holds kRetainedBytes in its lists, further freed blocks go to the heap.
class RoutinePool {
public:
    static constexpr size_t kGranule = 64;
    static constexpr size_t kLargestClass = 1024;
    static constexpr size_t kRetainedBytes = size_t{8} << 20;

    // Size is the one asked for; Release must be given the same size.
    static void* Allocate(size_t size);
    static void Release(void* block, size_t size) noexcept;

    // This thread's figures, for tests and measurements.
    static size_t FreeBlocks(size_t size);  // held for the class of size (0 above the classes)
    static size_t RetainedBytes();
    static int64_t HeapAllocations();  // blocks this thread took from the heap so far
};

}  // namespace platform
