#pragma once
// What the harnesses share: a private scratch folder for the files they hand to the program, and a
// quiet debug console.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fuzzing {

// Silences the debug console and makes the scratch folder; call once, first.
void Initialize();

// Writes the input to `name` in the scratch folder and returns its path.
std::filesystem::path WriteScratch(const std::string& name, const uint8_t* data, size_t size);

// A scene with nothing in it, in the scratch folder.
std::filesystem::path EmptyScene();

// Runs the command line as `stillshot args...`, output discarded; returns the exit code.
int RunQuietly(const std::vector<std::string>& args);

}  // namespace fuzzing
