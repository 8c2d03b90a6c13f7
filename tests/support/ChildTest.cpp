/*
 * Starts the running test binary again through the shell, filtered to one test, and judges it by
 * its exit status and GoogleTest's printed summary.
 */
#include "support/ChildTest.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

namespace testsupport {

void ChildTest::ExpectPasses(const std::string& environment, const std::string& testName) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string command =
        environment + " '" + self + "' --gtest_filter=" + testName + " 2>&1";
    FILE* child = popen(command.c_str(), "r");
    ASSERT_NE(child, nullptr);
    std::string output;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, child))
        output.append(buffer, n);
    const int status = pclose(child);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    // A filter that matches nothing can also exit with 0, as a skipped test does, so the summary
    // text is checked too.
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
    EXPECT_EQ(output.find("SKIPPED"), std::string::npos) << output;
}

}  // namespace testsupport
