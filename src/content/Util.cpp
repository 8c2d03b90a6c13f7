/*
 * Sends messages to the program log and mirrors errors into a bounded on-screen text, and puts
 * clips on audio sources. The text and its sink live in one shared state, which LogErr extends,
 * trims and then shows.
 */
#include "content/Util.h"

#include <algorithm>
#include <utility>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

namespace {

struct ErrorTextState {
    Util::ErrorTextSink sink;
    std::string text;
};

ErrorTextState& State() {
    // Created on first use, so an error logged during another file's static initialisation still
    // finds it.
    static ErrorTextState state;
    return state;
}

// Drops whole lines from the front until at most maxLines remain.
void KeepLastLines(std::string& text, int maxLines) {
    // Each line ends in a line feed, so counting them counts lines. With 41 lines and a limit of
    // 40, cut lands just after the first.
    int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    size_t cut = 0;
    while (lines > maxLines) {
        cut = text.find('\n', cut) + 1;
        --lines;
    }
    if (cut > 0) text.erase(0, cut);
}

}  // namespace

void Util::SetErrorText(ErrorTextSink err) {
    ErrorTextState& s = State();
    s.sink = std::move(err);
    s.text.clear();
}

bool Util::HasErrorText() {
    return static_cast<bool>(State().sink);
}

const std::string& Util::ErrorText() {
    return State().text;
}

void Util::Log(std::string_view message) {
    platform::Log::Info(message);
}

void Util::LogErr(std::string_view message) {
    platform::Log::Error(message);
    ErrorTextState& s = State();
    if (!s.sink) return;
    s.text.append(message);
    s.text += '\n';
    KeepLastLines(s.text, ErrorTextMaxLines);
    s.sink(s.text);
}

void Util::Setup(platform::AudioSource* source, std::shared_ptr<const platform::AudioClip> clip,
                 bool noClear) {
    if (!source) return;
    if (!clip) {
        source->Stop();
        source->SetClip(nullptr);
        return;
    }
    if (noClear) {
        source->PlayOneShot(std::move(clip));
        return;
    }
    // Compared by pointer. The one-shot branch comes earlier, so a repeated one-shot still plays.
    if (source->Clip() == clip) return;
    source->Stop();
    source->SetClip(std::move(clip));
    source->Play();
}
