#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Why `name` cannot name a resource, or empty when it can. Names are relative paths inside
// the resources folder with '/' between folders: no absolute paths, no "." or ".." parts, no
// empty parts, no backslashes, no NUL.
std::string ResourceNameProblem(std::string_view name);

// The file for resource `name` with `extension` (".png") under `root`, when it exists and is
// inside `root` once links are followed. Empty when there is no such file; empty with
// `error` set when the file leads outside the folder. Check the name first.
std::filesystem::path FindResourceFile(const std::filesystem::path& root, std::string_view name,
                                       std::string_view extension, std::string& error);

}  // namespace engine
