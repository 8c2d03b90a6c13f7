#pragma once

#include <string_view>

namespace platform {
class Component;
}

// The fixed messages of set-piece parts that lack an authored reference when they wake; the
// part then does nothing.
class MissingReference {
public:
    static constexpr std::string_view Attach = "アタッチ漏れがあります";
    static constexpr std::string_view AttachText = "アタッチ漏れ：テキストをアタッチしてください";

    static void Report(std::string_view message);
    // The message followed directly by the part's object as the engine prints it.
    static void ReportWithObject(const platform::Component& part);
};
