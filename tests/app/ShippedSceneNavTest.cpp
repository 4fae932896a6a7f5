// The shipped levels as the path-finding agents see them: every enemy, hostage, objective and exit
// door stands on the level's nav mesh, joined to the player's start by a complete path.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RunSceneCommand.h"
#include "ai/AIController.h"
#include "ai/Hostage.h"
#include "level/CCTV.h"
#include "level/DoorHandler.h"
#include "level/GameHandler.h"
#include "level/Key.h"
#include "level/LevelReachability.h"
#include "level/Locker.h"
#include "level/Task.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneFile.h"
#include "weapons/WeaponHandler.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Loads the shipped scene once, then takes its levels one at a time: the level is made the sole
// active one, its enemies, hostages, objectives and doors are gathered as named floor points, and
// a nav mesh is baked from what is active. Each point is then checked for a complete path from the
// weapon rig's position. Activation has to come before the bake, or the mesh would describe other
// levels.
struct Place {
    std::string what;
    Vector3 at;
};

// Appends to `out`, so calls for several component types build up one list. A type the level lacks
// adds nothing, which is no failure here.
template <class T>
void Collect(GameObject& level, const char* kind, std::vector<Place>& out) {
    for (T* found : level.GetComponentsInChildren<T>()) {
        const Vector3 p = found->transform().position();
        out.push_back({std::string(kind) + " " + found->gameObject().name(), {p.x, 0, p.z}});  // the floor below
    }
}

class ShippedSceneNavTest : public ::testing::Test {
protected:
    // The members are initialised before this body runs, so `savedRoot` already holds the previous
    // root and `engine` exists to receive the store.
    ShippedSceneNavTest() {
        engine::Resources::Clear();
        engine::Resources::SetRoot(std::filesystem::path(STILLSHOT_DATA_DIR) / "resources");
        engine.SetPreferenceStore(store.get());
    }
    ~ShippedSceneNavTest() override {
        engine::Resources::Clear();
        engine::Resources::SetRoot(savedRoot);
    }

    std::filesystem::path savedRoot = engine::Resources::root();
    // Declared before `engine` and so destroyed after it, because the engine is handed just a raw
    // pointer. In memory, no saved progress from the machine can affect the load.
    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::InMemory();
    engine::Engine engine{7};
};

TEST_F(ShippedSceneNavTest, EveryEnemyObjectiveAndDoorIsReachableFromTheStart) {
    engine::LoadSceneFile(engine, DefaultScenePath());
    const auto& levels = GameHandler::Instance->Levels;
    // Without this, an empty list would skip the loop and the test would pass having checked
    // nothing.
    ASSERT_FALSE(levels.empty());
    for (size_t i = 0; i < levels.size(); ++i) {
        for (size_t j = 0; j < levels.size(); ++j) levels[j]->SetActive(j == i);
        SCOPED_TRACE("level index " + std::to_string(i));
        GameObject& level = *levels[i];
        const WeaponHandler* rig = level.GetComponentInChildren<WeaponHandler>();
        ASSERT_TRUE(rig);
        std::vector<Place> places;
        Collect<AIController>(level, "enemy", places);
        Collect<Hostage>(level, "hostage", places);
        Collect<Task>(level, "objective", places);
        Collect<Key>(level, "key", places);
        Collect<Locker>(level, "locker", places);
        Collect<CCTV>(level, "camera", places);
        Collect<DoorHandler>(level, "door", places);
        // Enemies are the one kind required in each level; the other kinds may be absent.
        EXPECT_FALSE(level.GetComponentsInChildren<AIController>().empty()) << "every level holds enemies";

        const LevelReachability reach(LevelReachability::BakeActiveLevel(engine), rig->transform().position());
        ASSERT_TRUE(reach.startOnMesh()) << "the player's start is on the mesh";
        for (const Place& place : places) {
            const Reach found = reach.Check(place.at);
            // A point off the mesh ends the test at once, while an unreachable one is recorded and
            // the remaining places are still checked.
            ASSERT_NE(found, Reach::OffMesh) << place.what << " is off the mesh";
            EXPECT_EQ(found, Reach::Reached) << place.what << " cannot be reached";
        }
    }
}

}  // namespace
