#pragma once

#include <functional>
#include <string>
#include <string_view>

// The game's logging helper. Errors go to the program's error log and, while an on-screen error
// text is attached, are appended to it as well, one line each. The on-screen text keeps only its
// last ErrorTextMaxLines lines, so a repeating error cannot make it grow without end.
class Util {
public:
    static constexpr int ErrorTextMaxLines = 40;

    // Receives the whole on-screen text after every change.
    using ErrorTextSink = std::function<void(const std::string& text)>;

    // Attaches the on-screen error text (an empty function detaches it). The text starts empty.
    static void SetErrorText(ErrorTextSink err);
    static bool HasErrorText();
    // What the on-screen text shows now.
    static const std::string& ErrorText();

    static void Log(std::string_view message);
    static void LogErr(std::string_view message);
};
