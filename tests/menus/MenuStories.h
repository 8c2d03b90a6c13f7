#pragma once

// The short stories that the menu tests run behind their screens.

namespace testsupport {

// One message, then the end.
inline constexpr const char* kOneLineStory = R"(
*scene_00-01
"first"
jump end
========
*end
)";

// Two messages, then the end.
inline constexpr const char* kTwoLineStory = R"(
*scene_00-01
"first"
"second"
jump end
========
*end
)";

}  // namespace testsupport
