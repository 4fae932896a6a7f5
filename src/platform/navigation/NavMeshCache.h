#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/navigation/NavMesh.h"

namespace engine {

// The last few baked meshes, by the exact geometry and settings they were baked from: a level
// rebuilt from its file (a scene reload, a level played again) finds its mesh instead of baking
// it again. A bake gives the same mesh for the same input, so what is found is what a bake would give.
class NavMeshCache {
public:
    // The geometry and settings of a bake, byte for byte (in this machine's byte order): what
    // meshes are found by, here and in files of baked meshes.
    static std::string InputOf(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);

    std::shared_ptr<NavMesh> Find(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) const;
    void Keep(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings, std::shared_ptr<NavMesh> mesh);
    // The same by an input InputOf gave.
    std::shared_ptr<NavMesh> Find(const std::string& input) const;
    void Keep(std::string input, std::shared_ptr<NavMesh> mesh);

private:
    static constexpr size_t kEntries = 8;
    struct Entry {
        std::string input;
        std::shared_ptr<NavMesh> mesh;
    };

    std::vector<Entry> entries_;  // most recently used last
};

}  // namespace engine
