/*
 * Runs queued jobs on several threads and collects what failed. Add only stores a job; Run sorts
 * the queue, lets workers draw indices from a shared counter until it is used up, joins them and
 * returns the sorted messages.
 */
#include "JobPool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <mutex>
#include <thread>

namespace demomedia {

void JobPool::Add(std::string label, double cost, std::function<void()> run) {
    jobs_.push_back({std::move(label), cost, std::move(run)});
}

std::vector<std::string> JobPool::Run(int threads, bool verbose) {
    // Costly jobs start first so that a long one is not left running alone at the end.
    std::stable_sort(jobs_.begin(), jobs_.end(),
                     [](const Job& a, const Job& b) { return a.cost > b.cost; });
    std::atomic<size_t> next{0};
    std::mutex lock;
    std::vector<std::string> failures;
    auto worker = [&] {
        for (;;) {
            // Each index goes to one worker. The list is read without the lock, so a job must not
            // call Add.
            const size_t i = next.fetch_add(1);
            if (i >= jobs_.size()) return;
            const Job& job = jobs_[i];
            const auto start = std::chrono::steady_clock::now();
            std::string error;
            try {
                job.run();
            } catch (const std::exception& e) {
                error = e.what();
            }
            const double secs =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::lock_guard<std::mutex> g(lock);
            if (!error.empty()) {
                failures.push_back(job.label + ": " + error);
            } else if (verbose) {
                std::fprintf(stderr, "demomedia: %-40s %6.2f s\n", job.label.c_str(), secs);
            }
        }
    };
    std::vector<std::thread> pool;
    // Eight threads for three jobs become three, and zero becomes one.
    const int n = std::max(1, std::min<int>(threads, static_cast<int>(jobs_.size())));
    for (int t = 0; t < n; ++t)
        pool.emplace_back(worker);
    for (auto& t : pool)
        t.join();
    // Jobs finish in varying order; sorting makes the report repeatable.
    std::sort(failures.begin(), failures.end());
    return failures;
}

}  // namespace demomedia
