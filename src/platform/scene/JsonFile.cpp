#include "platform/scene/JsonFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/scene/SceneError.h"

namespace engine {
namespace {

std::string LineAndColumn(const std::string& text, size_t byte) {
    // nlohmann reports the byte just past the one that failed (1-based); clamp to the text.
    const size_t offset = std::min(byte > 0 ? byte - 1 : 0, text.size());
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t index = 0; index < offset; ++index) {
        if (text[index] == '\n') {
            ++line;
            lineStart = index + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// The parser's own explanation without its "[json.exception...] parse error at ...:" prefix.
std::string Explanation(const char* what) {
    const std::string message = what;
    const size_t colon = message.find(": ", message.find("parse error"));
    return colon == std::string::npos ? message : message.substr(colon + 2);
}

}  // namespace

nlohmann::json ReadJsonFile(const std::filesystem::path& file) { return ParseJsonText(ReadJsonText(file), file); }

std::string ReadJsonText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SceneError(file.string() + ": cannot open the file (" + std::strerror(errno) + ")");
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

nlohmann::json ParseJsonText(const std::string& text, const std::filesystem::path& file) {
    try {
        return nlohmann::json::parse(text, nullptr, true, true);
    } catch (const nlohmann::json::parse_error& error) {
        throw SceneError(file.string() + ": invalid JSON at " + LineAndColumn(text, error.byte) + ": " +
                         Explanation(error.what()));
    }
}

}  // namespace engine
