#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// Checks a screenshot that a whole-program run wrote (--screenshot-at) against its reference
// picture in tests/fixtures/render, at quarter size (QuarterSize), as a test expectation: a
// missing or unreadable file, a wrong size or a picture unlike the reference fails the test.
class ScreenshotCheck {
public:
    // The size the screenshot must have (0: any).
    int width = 0;
    int height = 0;
    // Blanks, in the quarter-size picture, the strip at the top left where start-up reports the
    // title's missing template until the title is built; the references were made so.
    bool blankTitleNotice = false;

    void Expect(const std::string& file, const std::string& reference) const;

    // For a run's list of shots, each with a `frame` and a `name` (and, if it likes, a `what`
    // that the failures name): the --screenshot-at arguments that write each into `folder` as
    // <name>.png, `offset` frames later than its frame.
    template <class Shots>
    static void AddArguments(std::vector<std::string>& arguments, const Shots& shots,
                             const std::string& folder, int64_t offset = 0) {
        for (const auto& s : shots) {
            arguments.insert(arguments.end(),
                             {"--screenshot-at", std::to_string(offset + s.frame) + ":" + folder +
                                                     "/" + s.name + ".png"});
        }
    }
    // Each shot so written against the reference of its name.
    template <class Shots>
    void ExpectAll(const Shots& shots, const std::string& folder) const {
        for (const auto& s : shots) {
            if constexpr (requires { s.what; }) {
                SCOPED_TRACE(s.what);
                Expect(folder + "/" + s.name + ".png", s.name);
            } else {
                Expect(folder + "/" + s.name + ".png", s.name);
            }
        }
    }
};

}  // namespace testsupport
