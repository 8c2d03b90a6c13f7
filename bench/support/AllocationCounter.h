#pragma once

// Counts every heap allocation of the program, so a benchmark can report what a frame, a command
// or a text costs. This header replaces the global operator new and delete: include it from the
// benchmark's own source only, once per program.

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

class AllocationCounter {
public:
    // Allocations since the program started; the difference around some work is what it made.
    static int64_t Count() { return count.load(std::memory_order_relaxed); }
    static void Add() { count.fetch_add(1, std::memory_order_relaxed); }

private:
    static inline std::atomic<int64_t> count{0};
};

// Kept out of line: inlined into a caller, the compiler takes malloc and free for a mismatched
// pair.
[[gnu::noinline]] void* operator new(std::size_t size) {
    AllocationCounter::Add();
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
