#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace ORVANE::Utilities {

// A development log: appends lines to "Log(<product name>).txt" in the persistent data folder.
class LogCreator : public engine::Component {
    ENGINE_TYPE(LogCreator, engine::Component)
public:
    // Empty messages are ignored.
    static void Log(std::string_view message);

    // The product name as one plain file-name part: no path separators, "..", or control characters.
    static std::string SafeFileNamePart(std::string_view name);
    // Forgets the file chosen on first use, so the next call picks it again (tests, a moved data folder).
    static void ForgetLogFilePath();

private:
    static void CreateFile();
    static const std::filesystem::path& LogFilePath();
    inline static std::filesystem::path logFilePath;
};

}  // namespace ORVANE::Utilities
