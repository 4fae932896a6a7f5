/*
 * Gives the harnesses one folder per process for their files and runs the command line inside that
 * same process. Initialize settles the folder's path, and both WriteScratch and EmptyScene build
 * on it.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "CommandLine.h"
#include "platform/core/Debug.h"

namespace fuzzing {
namespace {

// Empty until Initialize assigns it; a path built earlier would be relative to the working
// directory.
std::filesystem::path& Scratch() {
    static std::filesystem::path folder;
    return folder;
}

}  // namespace

void Initialize() {
    engine::Debug::SetSink([](engine::LogLevel, const std::string&) {});
    // The process id keeps fuzzing processes that run side by side out of each other's files.
    Scratch() = std::filesystem::temp_directory_path() / ("stillshot-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(Scratch());
    std::ofstream(Scratch() / "empty.json") << R"({"objects": []})";
}

std::filesystem::path WriteScratch(const std::string& name, const uint8_t* data, size_t size) {
    const std::filesystem::path file = Scratch() / name;
    // The temporary stream closes at the end of this statement, so the file is closed before its
    // path is handed back.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  std::streamsize(size));
    return file;
}

std::filesystem::path EmptyScene() { return Scratch() / "empty.json"; }

int RunQuietly(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    return RunCommandLine(args, out, err);
}

}  // namespace fuzzing
