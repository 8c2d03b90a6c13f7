#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The program's log. Messages go to stderr and to every registered sink; the game's on-screen
// error text and the tests' captures are sinks.
class Log {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(Level level, std::string_view message);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Minimum level echoed to stderr (Info by default; tests raise it to keep output short).
    static void SetEchoLevel(Level level);
};

}  // namespace platform
