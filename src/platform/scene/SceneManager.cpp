/*
 * Reports scene index 0 once the current engine has loaded a scene, and turns a request for that
 * index into a reload request; other requests are only logged.
 */
#include "platform/scene/SceneManager.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace engine {

int SceneManager::activeSceneBuildIndex() { return Engine::current().sceneLoadCount() > 0 ? 0 : -1; }

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex != 0 || activeSceneBuildIndex() != 0) {
        Debug::LogError("No scene with build index " + std::to_string(buildIndex) + " is in the build.");
        return;
    }
    Engine::current().RequestSceneReload();
}

}  // namespace engine
