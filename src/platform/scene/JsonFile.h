#pragma once
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// Every scene, template, resource and script file is read through here, so the checks below hold
// for all of them.
inline constexpr std::size_t kMaxJsonFileBytes = 32u << 20;  // 32 MiB
inline constexpr int kMaxJsonDepth = 512;                    // arrays and objects inside each other

// The bytes of `file`, which must be a regular file (not a directory, FIFO or device) of at most
// `maxBytes`. Throws SceneError naming the file and the reason.
std::string ReadFileText(const std::filesystem::path& file, std::size_t maxBytes = kMaxJsonFileBytes);

// The JSON document in `text` (comments allowed), read from `fileName`. Throws SceneError naming the
// file, and the line and column of a syntax error or of a number too large to hold.
nlohmann::json ParseJsonText(const std::string& text, const std::string& fileName);

// ReadFileText, then ParseJsonText.
nlohmann::json ReadJsonFile(const std::filesystem::path& file);

}  // namespace engine
