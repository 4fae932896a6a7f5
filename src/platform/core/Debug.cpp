/*
 * Hands each message to the current engine's sink or, when none is installed, writes it to stderr
 * with a prefix for warnings and errors.
 */
#include "platform/core/Debug.h"

#include <iostream>
#include <utility>

#include "platform/core/EngineLocal.h"

namespace engine {
namespace {

struct Console {
    Debug::Sink sink;
};

// A reference to the stored sink, so that SetSink can exchange it in place.
Debug::Sink& CurrentSink() { return EngineLocal<Console>().sink; }

void Write(LogLevel level, const std::string& message) {
    // A copy: the sink may replace itself while it runs.
    if (const Debug::Sink sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::cerr << prefix << message << '\n';
}

}  // namespace

void Debug::Log(const std::string& message) { Write(LogLevel::Info, message); }
void Debug::LogWarning(const std::string& message) { Write(LogLevel::Warning, message); }
void Debug::LogError(const std::string& message) { Write(LogLevel::Error, message); }
// Passing an empty sink brings back the output to stderr.
Debug::Sink Debug::SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

}  // namespace engine
