/*
 * Adds a sink to the platform log for the object's lifetime and keeps a copy of each message it
 * receives, which the queries then scan.
 */
#include "support/LogCapture.h"

namespace testsupport {

LogCapture::LogCapture() {
    // The sink holds this object's address, so the object must not move while registered.
    sink_ = platform::Log::AddSink([this](platform::Log::Level level, std::string_view text) {
        entries_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { platform::Log::RemoveSink(sink_); }

std::vector<std::string> LogCapture::Errors() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) {
        if (e.level == platform::Log::Level::Error) out.push_back(e.text);
    }
    return out;
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& e : entries_) n += e.text.find(text) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace testsupport
