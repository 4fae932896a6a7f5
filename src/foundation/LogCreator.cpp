/*
 * Appends messages to a text file whose path is built on first use and then kept in the static
 * logFilePath, shared by all callers until ForgetLogFilePath clears it. Log checks whether the
 * file exists, has CreateFile write a dated header if not, and then opens it for appending. Failed
 * file operations are reported as warnings, not returned to the caller.
 */
#include "foundation/LogCreator.h"

#include <fstream>
#include <system_error>

#include "platform/core/Debug.h"
#include "platform/system/Application.h"
#include "platform/system/DateTime.h"

namespace ORVANE::Utilities {

using engine::Application;
using engine::Debug;

ENGINE_DEFINE_TYPE(LogCreator, "ORVANE.Utilities.LogCreator") {}

std::string LogCreator::SafeFileNamePart(std::string_view name) {
    std::string kept;
    for (char c : name) {
        // Compared as unsigned, bytes from 0x80 up, as in UTF-8 letters, are kept; as a signed
        // char they would be negative and count as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7f) continue;
        kept += c;
    }
    // This follows the filter because "./." turns into ".." only once the slash is gone. The
    // search repeats until no pair is left: "a...b" becomes "a.b" and "...." becomes empty.
    for (auto at = kept.find(".."); at != std::string::npos; at = kept.find("..")) kept.erase(at, 2);
    return kept;
}

void LogCreator::ForgetLogFilePath() { logFilePath.clear(); }

const std::filesystem::path& LogCreator::LogFilePath() {
    if (logFilePath.empty()) {
        logFilePath =
            Application::persistentDataPath() / ("Log(" + SafeFileNamePart(Application::productName()) + ").txt");
    }
    return logFilePath;
}

void LogCreator::Log(std::string_view message) {
    if (message.empty()) return;
    const std::filesystem::path& file = LogFilePath();
    std::error_code error;
    const bool exists = std::filesystem::exists(file, error);
    if (error) {
        Debug::LogWarning("Could not look at the log file " + file.string() + ": " + error.message());
        return;
    }
    // If this fails, the append below is still tried and reports its own failure.
    if (!exists) CreateFile();
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << message << '\n';
    if (!out) Debug::LogWarning("Could not append to the log file " + file.string());
}

void LogCreator::CreateFile() {
    const std::filesystem::path& file = LogFilePath();
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        Debug::LogWarning("Could not create the folder of the log file " + file.string() + ": " + error.message());
        return;
    }
    std::ofstream out(file, std::ios::trunc | std::ios::binary);
    out << "Log Created On : " << engine::FormatGeneralDateTime(Application::Now()) << "\n\n";
    if (!out) Debug::LogWarning("Could not write the header of the log file " + file.string());
}

}  // namespace ORVANE::Utilities
