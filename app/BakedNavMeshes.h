#pragma once
#include <filesystem>

namespace engine {
class Engine;
}  // namespace engine

// Nav meshes baked ahead for the shipped scenes (`stillshot navmesh --write`) live in
// data/navmeshes/<scene file's name>/: data/navmeshes/main/ for data/scenes/main.json. Another
// scene of the same name finds its meshes there only where its levels are the same, byte for
// byte; the rest it bakes.
std::filesystem::path BakedNavMeshFolder(const std::filesystem::path& scene);
// Has the engine's nav mesh server load the scene's baked meshes instead of baking them.
void UseBakedNavMeshes(engine::Engine& engine, const std::filesystem::path& scene);
