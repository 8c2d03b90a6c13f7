#pragma once

#include <string>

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
};

}  // namespace testsupport
