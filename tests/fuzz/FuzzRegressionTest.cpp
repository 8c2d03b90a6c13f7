#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "platform/io/File.h"

namespace fs = std::filesystem;

namespace {

// Every input a fuzz target ever failed on is kept in fixtures/fuzz/<target>/ and replayed here
// through the target's own code: it must now pass without a crash, a sanitizer report or a
// broken check.
const fs::path CasesFolder = fs::path(ADV_TEST_FIXTURES) / "fuzz";

std::vector<std::string> TargetNames() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : fuzz::FuzzTarget::All())
        names.push_back(name);
    return names;
}

class FuzzRegression : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzRegression, KeptInputsAndTheEmptyInputPass) {
    const fuzz::Entry entry = fuzz::FuzzTarget::All().at(GetParam());
    entry({});
    const fs::path folder = CasesFolder / GetParam();
    if (!fs::is_directory(folder)) return;
    std::vector<fs::path> cases;
    for (const auto& file : fs::directory_iterator(folder))
        cases.push_back(file.path());
    std::sort(cases.begin(), cases.end());
    for (const fs::path& file : cases) {
        SCOPED_TRACE(file.string());
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(platform::File::ReadAllBytes(file.string(), bytes));
        entry(bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegression, ::testing::ValuesIn(TargetNames()),
                         [](const auto& info) { return info.param; });

TEST(FuzzRegressionCases, EveryFolderNamesATarget) {
    ASSERT_TRUE(fs::is_directory(CasesFolder));
    for (const auto& folder : fs::directory_iterator(CasesFolder)) {
        if (!folder.is_directory()) continue;
        EXPECT_TRUE(fuzz::FuzzTarget::All().contains(folder.path().filename().string()))
            << folder.path();
    }
}

}  // namespace
