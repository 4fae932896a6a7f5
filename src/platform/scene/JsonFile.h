#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>

namespace engine {

// The JSON document in `file` (comments allowed). Throws SceneError naming the file, and the
// line and column of a syntax error.
nlohmann::json ReadJsonFile(const std::filesystem::path& file);

// The two halves of ReadJsonFile: the file's text, and that text parsed (errors name `file`).
std::string ReadJsonText(const std::filesystem::path& file);
nlohmann::json ParseJsonText(const std::string& text, const std::filesystem::path& file);

}  // namespace engine
