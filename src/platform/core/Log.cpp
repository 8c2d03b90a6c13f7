/*
 * Sends each message to stderr, if its level reaches the echo level, and to the registered sinks.
 * Info, Warning and Error all go through Write. One mutex guards the sink list, the next id and
 * the echo level.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace platform {
namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

struct LogState {
    std::mutex mutex;  // the audio and decode threads may log too
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    Log::Level echo = Log::Level::Info;
};

// Made on first use, so code that logs during static initialization finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(Log::Level level) {
    switch (level) {
        case Log::Level::Info: return "";
        case Log::Level::Warning: return "warning: ";
        case Log::Level::Error: return "error: ";
    }
    return "";
}

}  // namespace

void Log::Info(std::string_view message) { Write(Level::Info, message); }
void Log::Warning(std::string_view message) { Write(Level::Warning, message); }
void Log::Error(std::string_view message) { Write(Level::Error, message); }

void Log::Write(Level level, std::string_view message) {
    LogState& s = State();
    std::vector<SinkEntry> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (level >= s.echo) {
            // The length is passed along because a string_view need not end in a null character.
            std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()),
                         message.data());
        }
        if (s.sinks.empty()) return;
        // Write works on this copy, so a sink removed meanwhile may still get this message.
        sinks = s.sinks;
    }
    // Called outside the lock so that a sink may log or change the sinks.
    for (const SinkEntry& e : sinks) e.sink(level, message);
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Ids are not reused after a removal, so a stale id removes nothing.
    const int id = s.nextId++;
    s.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::SetEchoLevel(Level level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Affects stderr only; sinks still get messages of every level.
    s.echo = level;
}

}  // namespace platform
