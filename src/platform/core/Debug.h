#pragma once
#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The current engine's debug console. Messages go to stderr unless a sink is installed.
class Debug {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;
    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    // Returns the previous sink so a test can put it back.
    static Sink SetSink(Sink sink);
};

}  // namespace engine
