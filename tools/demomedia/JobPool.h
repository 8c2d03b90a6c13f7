#pragma once

#include <functional>
#include <string>
#include <vector>

namespace demomedia {

// Runs independent jobs on a fixed number of threads, the costliest first so that the long
// encodes do not end up last. Each job writes its own files, so the order never shows in the
// output.
class JobPool {
public:
    struct Job {
        std::string label;
        double cost = 1;  // rough seconds, only for ordering
        std::function<void()> run;
    };

    void Add(std::string label, double cost, std::function<void()> run);
    size_t Size() const { return jobs_.size(); }
    // Returns "label: reason" for every job that threw.
    std::vector<std::string> Run(int threads, bool verbose);

private:
    std::vector<Job> jobs_;
};

}  // namespace demomedia
