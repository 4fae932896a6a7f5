#pragma once

namespace engine {

// The game's scenes by build index. The game ships one scene, index 0: the one the engine
// loaded. Loading it by its index reloads it at the end of the frame.
class SceneManager {
public:
    SceneManager() = delete;
    // The active scene's build index, or -1 when no scene is loaded.
    static int activeSceneBuildIndex();
    // Only the active scene's index is known; any other is reported and ignored.
    static void LoadScene(int buildIndex);
};

}  // namespace engine
