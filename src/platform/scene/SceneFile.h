#pragma once
#include <filesystem>

#include "platform/scene/SceneError.h"

namespace engine {

class Engine;

// Loads the scene described in `file` (format: docs/scene-format.md) through Engine::LoadScene:
// every object, component and template of the file is made, then fields are set, then the
// creation hooks run. Any problem throws one SceneError and leaves nothing of the file behind.
// A scene reload checks the file again, so it rebuilds the scene as the file is then: the text
// is parsed again only when it changed, and while neither it, the values its builders make nor
// the resources change, the scene is made again from its last build (ScenePlan) without reading
// the document.
void LoadSceneFile(Engine& engine, const std::filesystem::path& file);

// The building step alone, for use inside a scene load that adds more.
void BuildSceneFromFile(Engine& engine, const std::filesystem::path& file);

}  // namespace engine
