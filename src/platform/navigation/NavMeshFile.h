#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/navigation/NavMesh.h"

namespace engine {

// Files of baked nav meshes, loaded instead of baking the same input again. A file holds the
// exact input of the bake (NavMeshCache::InputOf: geometry and settings) beside the Detour tile
// data baked from it and a checksum of both, and is named after a hash of the input: a folder
// holds a file per input baked, and a level that changed finds none. Bytes are in this machine's
// byte order, as the input is.
class NavMeshFile {
public:
    static constexpr std::string_view kExtension = ".navmesh";

    // The file's name without the extension: 16 hexadecimal digits.
    static std::string NameOf(std::string_view input);
    static std::string Encode(std::string_view input, std::string_view tileData);
    // The mesh the bytes hold when they hold exactly `input`; null when they hold another input.
    // Throws std::runtime_error saying what is wrong with bytes that are not a whole file.
    static std::unique_ptr<NavMesh> Decode(std::string_view bytes, std::string_view input,
                                           const NavMeshBuildSettings& settings);
    // The mesh for `input` from its file in `folder`: null when there is no such file (or folder)
    // or the file holds another input. A file that cannot be read, is damaged or leads outside the
    // folder is reported on the debug console, naming the file and why, and gives null as well.
    static std::unique_ptr<NavMesh> Load(const std::filesystem::path& folder, std::string_view input,
                                         const NavMeshBuildSettings& settings);
};

}  // namespace engine
