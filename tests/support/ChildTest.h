#pragma once

#include <string>

namespace testsupport {

// Runs one test of this test program again in a child process, with the shell assignments in
// `environment` before it (a child sees a fresh process: libraries not yet loaded, variables
// set), and expects it to run and pass, neither failing nor skipped. The child's output is shown
// when it does not.
class ChildTest {
public:
    static void ExpectPasses(const std::string& environment, const std::string& testName);
};

}  // namespace testsupport
