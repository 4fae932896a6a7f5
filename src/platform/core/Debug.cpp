#include "platform/core/Debug.h"

#include <iostream>
#include <utility>

namespace engine {
namespace {

Debug::Sink& CurrentSink() {
    static Debug::Sink sink;
    return sink;
}

void Write(LogLevel level, const std::string& message) {
    if (CurrentSink()) {
        CurrentSink()(level, message);
        return;
    }
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::cerr << prefix << message << '\n';
}

}  // namespace

void Debug::Log(const std::string& message) { Write(LogLevel::Info, message); }
void Debug::LogWarning(const std::string& message) { Write(LogLevel::Warning, message); }
void Debug::LogError(const std::string& message) { Write(LogLevel::Error, message); }
Debug::Sink Debug::SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

}  // namespace engine
