/*
 * Keeps the table of targets by name, which their static constructors fill, and ends the process
 * when a check fails.
 */
#include "FuzzTarget.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

namespace {

// Built on first use, so targets can register during static initialisation.
std::map<std::string, Entry>& Registry() {
    static std::map<std::string, Entry> targets;
    return targets;
}

}  // namespace

FuzzTarget::FuzzTarget(const char* name, Entry entry) {
    Registry()[name] = entry;
}

const std::map<std::string, Entry>& FuzzTarget::All() {
    return Registry();
}

void Fail(const char* file, int line, const char* what) {
    std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", file, line, what);
    std::abort();
}

}  // namespace fuzz
