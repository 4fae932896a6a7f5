// The scene the game ships with loads, and has the objects game code finds by name and tag.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/scene/SceneFile.h"

namespace engine::testing {
namespace {

TEST(ShippedScene, LoadsWithItsCanvasCameraAndLevels) {
    Engine engine;
    LoadSceneFile(engine, std::filesystem::path(STILLSHOT_DATA_DIR) / "scenes" / "main.json");
    ASSERT_NE(engine.FindObjectByName("Canvas"), nullptr);
    GameObject* camera = engine.FindObjectByName("Main Camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->CompareTag("MainCamera"));
    ASSERT_NE(engine.FindObjectByName("Level"), nullptr);
    EXPECT_GE(engine.FindObjectByName("Level")->transform().childCount(), 2);
}

}  // namespace
}  // namespace engine::testing
