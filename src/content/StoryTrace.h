#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/script/ScriptCommandBuffer.h"

// What the story does, one line per event, so that a run can be checked from the outside
// (advplayer --trace). Every line starts with the frame number:
//   <frame> command <Type> [field=value ...]   a command the interpreter applies
//   <frame> message <textID> [<name>] <text>   a message shown in the window
//   <frame> jump ... / set ... / end / menu ... / se ... / dialog ... / error ...
// Nothing is formatted while no sink is set.
class StoryTrace {
public:
    using Sink = std::function<void(std::string_view line)>;

    static void SetSink(Sink sink);
    static bool Enabled() { return static_cast<bool>(sink_); }
    // Writes "<frame> <text>" to the sink, when one is set.
    static void Write(std::string_view text);

    // "Bg picture=5 frame=20 pos=10,20": the class and the fields that matter for it.
    static std::string Describe(const ScriptCommandBuffer::ICommand& command);
    // A text on one line: line feeds as "\n", backslashes doubled.
    static std::string OneLine(std::string_view text);

private:
    static inline Sink sink_;
};
