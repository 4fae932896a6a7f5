#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/scene/BuildSites.h"

namespace engine {

// A JSON file that is read often and seldom changes (a scene that reloads): every Read reads the
// file again, through the same checks and with the same errors as ReadJsonFile, but parses it only
// when its text differs from the last read, so what comes back is always the file as it is now.
// Its `{"$build": ...}` values are made again by their builders on every Read, so what they are
// built from (level files) is read as it is now too.
class ParsedJsonFile {
public:
    explicit ParsedJsonFile(std::filesystem::path file) : file_(std::move(file)) {}

    const std::filesystem::path& file() const { return file_; }
    // Valid until the next Read.
    const nlohmann::json& Read();

private:
    std::filesystem::path file_;
    std::string text_;
    nlohmann::json document_;
    BuildSites sites_;
    bool parsed_ = false;
};

}  // namespace engine
