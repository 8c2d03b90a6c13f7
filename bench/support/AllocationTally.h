#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "AllocationCounter.h"
#include "platform/core/World.h"

// The heap allocations of a piece of work that a benchmark repeats (a frame, an opening, a
// step), summed over its iterations and reported as the mean of one.
class AllocationTally {
public:
    // Runs `work` and adds what it allocated.
    template <class Work>
    void Count(Work&& work) {
        const int64_t before = AllocationCounter::Count();
        work();
        total_ += AllocationCounter::Count() - before;
    }
    // One frame of the world.
    void Step(platform::World& world) {
        Count([&world] { world.Step(); });
    }

    int64_t Total() const { return total_; }

    // The mean per iteration as the benchmark's counter `name`.
    void Report(benchmark::State& state, const char* name) const {
        state.counters[name] = PerIteration(state, static_cast<double>(total_));
    }

    // A total the benchmark summed over its iterations, as the mean of one.
    static double PerIteration(const benchmark::State& state, double total) {
        return total / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    }

private:
    int64_t total_ = 0;
};
