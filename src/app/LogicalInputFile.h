#pragma once

#include <string>
#include <string_view>

namespace platform {
class InputScript;
}

// The --input file: input replayed by frame. Besides every line of platform::InputScript it takes
// logical buttons by name, pressed through their default keyboard keys:
//   <frame> <Button> [frames]      e.g. "120 Ok", "300 Cancel", "400 Next 90"
// Button is one of Ok Cancel Menu Log Prev Next Load Save Left Right Down Up.
class LogicalInputFile {
public:
    // The text with every logical-button line turned into the key line it stands for; the line
    // count stays, so errors name the file's own lines.
    static std::string Translate(std::string_view text);
    static bool Load(const std::string& path, platform::InputScript& script, std::string& error);
};
