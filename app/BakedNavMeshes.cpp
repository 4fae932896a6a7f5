#include "BakedNavMeshes.h"

#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshServer.h"
#include "platform/resources/ResourceName.h"

std::filesystem::path BakedNavMeshFolder(const std::filesystem::path& scene) {
    const std::string name = scene.stem().string();
    // A name that is no single folder name ("..", empty) has no baked meshes.
    if (!engine::ResourceNameProblem(name).empty() || name.find('/') != std::string::npos) return {};
    return std::filesystem::path(STILLSHOT_DATA_DIR) / "navmeshes" / name;
}

void UseBakedNavMeshes(engine::Engine& engine, const std::filesystem::path& scene) {
    engine.Service<engine::NavMeshServer>().SetBakedFolder(BakedNavMeshFolder(scene));
}
