// Reloading the active scene by its build index.
#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"

namespace engine {
namespace {

// Builds a scene from a function and counts how often that function runs, which tells a reload
// from a refusal. Index 3 logs one error and builds nothing; index 0, the active scene's, builds
// again in the next Step.
TEST(SceneManagerTest, TheActiveSceneReloadsByItsIndexAndOtherIndicesAreRefused) {
    Engine engine;
    EXPECT_EQ(SceneManager::activeSceneBuildIndex(), -1);
    int builds = 0;
    engine.LoadScene([&](Engine& e) {
        ++builds;
        e.CreateObject("Root");
    });
    ASSERT_EQ(SceneManager::activeSceneBuildIndex(), 0);
    std::vector<std::string> errors;
    auto previous = Debug::SetSink([&](LogLevel, const std::string& message) { errors.push_back(message); });
    SceneManager::LoadScene(3);
    // Put back before the frame runs, so only what the refused call itself logged is counted.
    Debug::SetSink(previous);
    engine.Step();
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(errors.size(), 1u);
    SceneManager::LoadScene(SceneManager::activeSceneBuildIndex());
    engine.Step();
    EXPECT_EQ(builds, 2);
}

}  // namespace
}  // namespace engine
