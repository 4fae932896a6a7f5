/*
 * Checks resource names as text, then locates their files on disk. FindResourceFile relies on the
 * name having passed ResourceNameProblem, and adds a check that text alone cannot give: it
 * compares the real paths once symbolic links are resolved.
 */
#include "platform/resources/ResourceName.h"

#include <algorithm>

namespace engine {
namespace {

bool IsInside(const std::filesystem::path& folder, const std::filesystem::path& file) {
    // Compares part by part, so /data/res2/a is not inside /data/res although the strings share a
    // prefix. A path equal to the folder does not count as inside.
    auto [folderEnd, fileAt] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    return folderEnd == folder.end() && fileAt != file.end();
}

}  // namespace

std::string ResourceNameProblem(std::string_view name) {
    if (name.empty()) return "a resource name cannot be empty";
    if (name.find('\0') != std::string_view::npos) return "a resource name cannot contain NUL";
    if (name.find('\\') != std::string_view::npos) return "a resource name cannot contain '\\' (use '/')";
    if (name.front() == '/') return "a resource name cannot be an absolute path";
    size_t start = 0;
    // The bound is inclusive to catch a trailing slash: for "a/" start becomes 2, equal to the
    // size, and the empty last part is refused.
    while (start <= name.size()) {
        const size_t slash = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, slash - start);
        if (part.empty()) return "a resource name cannot have empty parts";
        if (part == "." || part == "..") return "a resource name cannot have \".\" or \"..\" parts";
        start = slash + 1;
    }
    return {};
}

std::filesystem::path FindResourceFile(const std::filesystem::path& root, std::string_view name,
                                       std::string_view extension, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code code;
    const fs::path file = root / (std::string(name) + std::string(extension));
    if (!fs::is_regular_file(file, code)) return {};
    const fs::path realRoot = fs::canonical(root, code);
    const fs::path realFile = code ? fs::path() : fs::canonical(file, code);
    if (code || !IsInside(realRoot, realFile)) {
        error = "resource \"" + std::string(name) + "\" leads outside the resources folder " + root.string();
        return {};
    }
    return file;
}

}  // namespace engine
