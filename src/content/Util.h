#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class AudioClip;
class AudioSource;
}  // namespace platform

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

    // Puts a clip on a source. No clip silences the source (stopped, clip cleared). With noClear
    // the clip plays once on top of whatever the source plays, leaving the source's own clip
    // alone. Otherwise another clip replaces the source's and plays; the clip the source already
    // has changes nothing, whether it plays or not.
    static void Setup(platform::AudioSource* source,
                      std::shared_ptr<const platform::AudioClip> clip, bool noClear);
};
