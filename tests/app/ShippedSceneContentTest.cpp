// The shipped scene loaded straight into an engine: every level a room the hub can play, every
// resource it names present, the controls bound to the hub, popup backgrounds behind their panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "RunSceneCommand.h"
#include "ai/AIController.h"
#include "ai/AIInput.h"
#include "foundation/FoundationTestSupport.h"
#include "level/CCTV.h"
#include "level/ComputerTarget.h"
#include "level/DoorHandler.h"
#include "level/GameHandler.h"
#include "level/Locker.h"
#include "level/PopupController.h"
#include "level/StackHandler.h"
#include "level/Task.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/rendering/Renderer.h"
#include "platform/scene/SceneFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progression/RewardHandler.h"
#include "ai/PlayerArea.h"
#include "platform/animation/AnimatorController.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/rendering/Camera.h"
#include "weapons/BulletHandler.h"
#include "weapons/FollowTarget.h"
#include "weapons/Gun.h"
#include "weapons/GunHandler.h"
#include "weapons/Ragdoll.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponHandler.h"
#include "weapons/WeaponHolder.h"

namespace {

using engine::GameObject;
using engine::Transform;

// Climbs from the object through its parents and compares addresses, so two objects of the same
// name are not confused. An object counts as inside itself.
bool Inside(const GameObject& object, const GameObject& root) {
    for (const Transform* up = &object.transform(); up; up = up->parent()) {
        if (up == &root.transform()) return true;
    }
    return false;
}

// Visits a parent before its children and does not look at the active flag, so the parts of levels
// that are switched off are visited too.
void EachObject(GameObject& root, const std::function<void(GameObject&)>& visit) {
    visit(root);
    for (int i = 0; i < root.transform().childCount(); ++i)
        EachObject(root.transform().GetChild(i)->gameObject(), visit);
}

// One load of the shipped scene with its own preference store, the shipped resources and a
// watch on the debug console.
class ShippedSceneTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so savedRoot already holds the earlier root
    // when the new one is set. The engine gets a bare pointer to the preferences; the fixture
    // keeps owning them.
    ShippedSceneTest() {
        engine::Resources::Clear();
        engine::Resources::SetRoot(std::filesystem::path(STILLSHOT_DATA_DIR) / "resources");
        engine.SetPreferenceStore(store.get());
    }
    // Puts the process-wide resource root back, so that tests running later in the same process do
    // not inherit this one.
    ~ShippedSceneTest() override {
        engine::Resources::Clear();
        engine::Resources::SetRoot(savedRoot);
    }
    void TearDown() override {
        // A message on the debug console fails a test even when all its own checks passed.
        for (const auto& entry : console.entries) ADD_FAILURE() << "console: " << entry.message;
    }

    // Loads the scene to play `level`, as the saved values of earlier sessions choose it; a
    // scene already loaded is reloaded.
    void Load(int level = 0) {
        // Both values have to be saved before the load, which picks the level from them.
        // LevelCount stops at kFixedLevels, while LastPlayedLevel holds the index itself, so that
        // a level beyond the fixed ones can be chosen too.
        engine::Prefs::SetInt("LevelCount", std::min(level, GameHandler::kFixedLevels));
        engine::Prefs::SetInt("LastPlayedLevel", level);
        if (engine.sceneLoadCount() == 0) {
            engine::LoadSceneFile(engine, DefaultScenePath());
        } else {
            hub().Restart();
            engine.Step();  // the reload happens at the end of the frame
        }
    }
    // Looks the hub up afresh on each call, which matters because Load may replace the scene. It
    // needs a loaded scene, and a reference taken from it should not be kept across a Load.
    GameHandler& hub() { return *GameHandler::Instance; }
    // Splits at the first slash: "Canvas/TaskPanel/Collect" looks for a root named "Canvas" and
    // then for "TaskPanel/Collect" below it. If several roots share the name, the search goes on
    // until one holds the rest. A missing object throws, so callers need no null check.
    GameObject& At(std::string_view path) {
        const size_t slash = path.find('/');
        for (Transform* root : engine.rootObjects()) {
            if (root->gameObject().name() != path.substr(0, slash)) continue;
            if (slash == std::string_view::npos) return root->gameObject();
            if (Transform* found = root->Find(path.substr(slash + 1))) return found->gameObject();
        }
        throw std::logic_error("no object at " + std::string(path));
    }
    // Counts 30 frames to the second, rounded to the nearest frame: 7.6 gives 228 and 0.2 gives 6.
    // Without the 0.5 a product just under a whole number would lose a frame.
    void RealSeconds(double seconds) { engine.RunFrames(int(seconds * 30 + 0.5)); }

    std::filesystem::path savedRoot = engine::Resources::root();
    engine::testing::CapturedConsole console;
    // Declared before the engine so that it is destroyed after it; the engine was given a bare
    // pointer to it.
    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::InMemory();
    engine::Engine engine{7};
};

// What a level's objective is, read from its objects.
std::string ObjectiveKind(GameObject& level, const WeaponHandler& rig) {
    // The order of the tests decides. The rig's own flags come first, then the objects found in
    // the level. The searches pass true to take in inactive objects, since just one level is
    // active at a time. An empty answer means that no single objective could be made out, as with
    // a rig set to destroy cameras in a level without a camera.
    if (rig.Hostages) return "hostages";
    if (rig.DestroyCamera) return level.GetComponentsInChildren<CCTV>(true).empty() ? "" : "cameras";
    for (AIController* enemy : level.GetComponentsInChildren<AIController>(true)) {
        if (enemy->SpecialAgent || enemy->IsBoss) return "agent";
    }
    // Has to come before the tasks are counted: a task may itself be in the Computer state, and
    // would be taken for "find" below.
    if (!level.GetComponentsInChildren<ComputerTarget>(true).empty()) return "computer";
    const auto tasks = level.GetComponentsInChildren<Task>(true);
    // With none or several, the objective is not clear.
    if (tasks.size() != 1) return "";
    return tasks[0]->State == TaskState::Key ? "key" : "find";
}

TEST_F(ShippedSceneTest, EveryLevelIsAWalledRoomWithItsRigObjectiveAndExitDoor) {
    Load();
    const auto& levels = hub().Levels;
    // Index 20 exists from 21 levels on.
    ASSERT_GE(levels.size(), 21u) << "every fifth level is drawn from index 20 up";
    EXPECT_EQ(hub().TaskInstruction.size(), levels.size());
    // Asserted because the loop indexes this list by level.
    ASSERT_EQ(hub().TaskImage.size(), levels.size());
    std::set<std::string> kinds;
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE("level index " + std::to_string(i));
        ASSERT_TRUE(levels[i]);
        GameObject& level = *levels[i];
        EXPECT_FALSE(hub().TaskInstruction[i].empty());
        // Stays null when the entry is empty or has no Image, so the next check fails cleanly and
        // nothing null is followed.
        auto* picture = hub().TaskImage[i] ? hub().TaskImage[i]->GetComponent<engine::Image>() : nullptr;
        EXPECT_TRUE(picture && picture->sprite());

        // The floor and walls are static solid boxes; a closed ring of walls takes four at least.
        int floors = 0;
        int walls = 0;
        // Looks at the level's direct children and goes by name. The space is part of the prefix,
        // so "Floor 2" counts and "Flooring" would not. Parts with other names are passed over.
        for (Transform* child : level.transform().children()) {
            const std::string& part = child->gameObject().name();
            const bool floor = part.starts_with("Floor ");
            if (!floor && !part.starts_with("Wall ")) continue;
            // The conditional yields one of the two counters itself, and the increment applies to
            // that one.
            ++(floor ? floors : walls);
            auto* box = child->gameObject().GetComponent<engine::BoxCollider>();
            EXPECT_TRUE(box && !box->isTrigger() && !box->attachedRigidbody()) << part << " is static and solid";
        }
        EXPECT_GE(floors, 1);
        EXPECT_GE(walls, 4);
        const auto rigs = level.GetComponentsInChildren<WeaponHandler>(true);
        // Exactly one rig, asserted because rigs[0] is read from here on.
        ASSERT_EQ(rigs.size(), 1u);
        EXPECT_TRUE(rigs[0]->GetComponent<engine::CharacterController>());
        EXPECT_EQ(rigs[0]->Weapons.size(), size_t(RewardHandler::kGunCount));
        DoorHandler* door = rigs[0]->BackDoor.get();
        ASSERT_TRUE(door);
        // A door of another level would also be a valid pointer, so its place in the hierarchy is
        // checked too.
        EXPECT_TRUE(Inside(door->gameObject(), level));
        auto* doorway = door->GetComponent<engine::BoxCollider>();
        // Unlike the walls, the doorway has to be a trigger, so that it reports a visitor and does
        // not block the way.
        EXPECT_TRUE(doorway && doorway->isTrigger());
        EXPECT_TRUE(door->m_Animator && !door->m_Animator->enabled()) << "shut until the level is clear";
        EXPECT_TRUE(door->GetComponent<engine::AudioSource>());

        const std::string kind = ObjectiveKind(level, *rigs[0]);
        EXPECT_NE(kind, "") << "one objective";
        // Gathered over the whole loop. The comparison after it asks for all six kinds and no
        // other, so the scene must keep at least one level of each.
        kinds.insert(kind);
        for (Task* task : level.GetComponentsInChildren<Task>(true)) {
            // Tasks of this state are exempt from having places to appear at. The others need at
            // least one, and each place must belong to the same level.
            if (task->State == TaskState::Computer) continue;
            EXPECT_FALSE(task->Positions.empty());
            for (const auto& place : task->Positions) EXPECT_TRUE(place && Inside(place->gameObject(), level));
        }
        if (kind == "key") {
            // A key level needs one locker, and both of its stacks must start on hold.
            const auto lockers = level.GetComponentsInChildren<Locker>(true);
            ASSERT_EQ(lockers.size(), 1u) << "the key opens a locker";
            EXPECT_TRUE(lockers[0]->Stack01 && lockers[0]->Stack01->OnHold);
            EXPECT_TRUE(lockers[0]->Stack02 && lockers[0]->Stack02->OnHold);
        }
        const size_t enemies = level.GetComponentsInChildren<AIInput>(true).size();
        // AICount belongs to the hub and serves all the levels, so its length caps the enemies a
        // level may have.
        EXPECT_LE(enemies, hub().AICount.size()) << "an icon for every enemy";
        if (int(i) >= GameHandler::kFixedLevels) {
            EXPECT_GE(enemies, 1u) << "a random level can be lost";
        }
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"agent", "cameras", "computer", "find", "hostages", "key"}));
}

TEST_F(ShippedSceneTest, EachLevelPlaysWithItsOwnActors) {
    Load();
    // Kept as a number because the hub is looked up anew after each reload.
    const size_t levelTotal = hub().Levels.size();
    for (size_t i = 0; i < levelTotal; ++i) {
        SCOPED_TRACE("level index " + std::to_string(i));
        // The first pass plays level 0 from the load above; later passes save a new index and
        // reload.
        if (i > 0) Load(int(i));
        // Had another level been chosen, the checks below would look at the wrong objects.
        ASSERT_EQ(hub().LevelCount, int(i));
        GameObject& level = *hub().Levels[i];
        // Exactly one level may be active, the chosen one.
        for (size_t other = 0; other < levelTotal; ++other) EXPECT_EQ(hub().Levels[other]->activeSelf(), other == i);
        hub().Started();
        // Gives the level 30 frames to start up before the hub's links to its actors are read.
        RealSeconds(1);
        ASSERT_TRUE(hub().Players);
        EXPECT_TRUE(Inside(hub().Players->gameObject(), level));
        // Both routes must lead to the same rig; a pointer left from the level played before would
        // differ.
        EXPECT_EQ(WeaponHandler::Instance.get(), hub().Players.get());
        // The hub may have no Tasker, depending on the level. When it has one, it must come from
        // the level being played.
        if (hub().Tasker) {
            EXPECT_TRUE(Inside(hub().Tasker->gameObject(), level));
        }
        EXPECT_EQ(hub().AIHealth.size(), level.GetComponentsInChildren<AIInput>(true).size());
        EXPECT_TRUE(hub().Levels[i]->activeInHierarchy());
    }
}

TEST_F(ShippedSceneTest, EveryResourceItNamesIsThere) {
    Load();
    // Collects the trees to search: first the scene's roots, then templates that hang under no
    // root and are reached just through fields.
    std::vector<GameObject*> trees;
    for (Transform* root : engine.rootObjects()) trees.push_back(&root->gameObject());
    // The templates the scene spawns, reached through the fields that name them.
    for (GameObject* made : {hub().TaskCompletedTemplate.get(), hub().UIImage.get()}) trees.push_back(made);
    for (const auto& confetti : hub().Particles) trees.push_back(confetti.get());
    // Walks a copy, because the visitor appends to `trees` and growing a vector invalidates its
    // iterators. Templates added here are therefore not searched for further templates, but the
    // loop below does check them.
    for (GameObject* tree : std::vector<GameObject*>(trees)) {
        EachObject(*tree, [&](GameObject& object) {
            if (auto* enemy = object.GetComponent<AIController>()) trees.push_back(&enemy->Ragdoll->gameObject());
            if (auto* camera = object.GetComponent<CCTV>()) trees.push_back(&camera->CrackOBJ->gameObject());
            if (auto* stack = object.GetComponent<StackHandler>()) trees.push_back(stack->UIImage.get());
        });
    }
    int checked = 0;
    for (GameObject* tree : trees) {
        // A stack whose UIImage is null put a null pointer in the list, and is reported here.
        ASSERT_TRUE(tree);
        EachObject(*tree, [&](GameObject& object) {
            const std::string where = object.name();
            if (auto* animator = object.GetComponent<engine::Animator>()) {
                EXPECT_TRUE(animator->controller()) << where;
            }
            // A popup carries its own clips for opening and closing, so an AudioSource on the same
            // object is not asked for a clip. On other objects the source must have one.
            if (auto* popup = object.GetComponent<PopupController>()) {
                EXPECT_TRUE(popup->OpenClip && popup->CloseClip && popup->UI) << where;
            } else if (auto* sound = object.GetComponent<engine::AudioSource>()) {
                EXPECT_TRUE(sound->clip) << where;
            }
            if (auto* image = object.GetComponent<engine::Image>()) {
                EXPECT_TRUE(image->sprite()) << where;
            }
            if (auto* look = object.GetComponent<engine::Renderer>()) {
                EXPECT_TRUE(look->sharedMaterial()) << where;
            }
            // Counts visits, not distinct objects: a template named by several enemies is counted
            // once for each.
            ++checked;
        });
    }
    // Shows that the walk went through a real scene; with too few objects the checks above would
    // pass without proving much.
    EXPECT_GT(checked, 500);
}

TEST_F(ShippedSceneTest, APopupsBackgroundGoesRightBehindItAndLeavesWithIt) {
    Load();
    Transform& canvas = At("Canvas").transform();
    for (const char* name : {"TaskPanel", "TransferPanel", "KeyPanel", "InfoPanel"}) {
        SCOPED_TRACE(name);
        GameObject& panel = At(std::string("Canvas/") + name);
        ASSERT_EQ(panel.transform().parent(), &canvas) << "popups are the canvas's own children";
        // Remembered before opening, since the background is put in at this index and pushes the
        // panel up by one: a panel at 4 leaves the background at 4 and itself at 5. After closing
        // it has to be back at 4.
        const int place = panel.transform().GetSiblingIndex();
        panel.SetActive(true);
        // The background is looked for one frame after the panel is switched on.
        engine.Step();
        GameObject* background = engine.FindObjectByName("Canvas/PopupBackground");
        ASSERT_TRUE(background);
        EXPECT_EQ(background->transform().GetSiblingIndex(), place);
        EXPECT_EQ(panel.transform().GetSiblingIndex(), place + 1);
        EXPECT_EQ(background->GetComponent<engine::RectTransform>()->sizeDelta(),
                  canvas.gameObject().GetComponent<engine::RectTransform>()->sizeDelta());

        // Closing has two stages. One frame later the background is gone while the panel is still
        // active; nine frames after that, the panel is off too.
        panel.GetComponent<PopupController>()->PopupClose();
        engine.Step();
        EXPECT_FALSE(engine.FindObjectByName("Canvas/PopupBackground"));
        EXPECT_TRUE(panel.activeSelf()) << "closing";
        RealSeconds(0.3);
        EXPECT_FALSE(panel.activeSelf());
        EXPECT_EQ(panel.transform().GetSiblingIndex(), place) << "back in its place once the background went";
    }
}

TEST_F(ShippedSceneTest, TheControlsReachTheHub) {
    Load();
    // Insists that the button is there and interactable before clicking, so a disabled control
    // fails the test. An ASSERT inside a lambda leaves just the lambda; the test itself goes on.
    auto click = [&](std::string_view path) {
        engine::Button* button = At(path).GetComponent<engine::Button>();
        ASSERT_TRUE(button && button->IsInteractable()) << path;
        button->Click();
    };
    click("Canvas/MainPanel/Play");
    EXPECT_TRUE(hub().StartGame);
    RealSeconds(3);  // the intro, then the objective and its information button
    click("Canvas/Controls/TaskInfo/InfoButton");
    EXPECT_TRUE(At("Canvas/InfoPanel").activeSelf());
    RealSeconds(0.5);
    click("Canvas/InfoPanel/Close");
    // A closing panel stays active for a while, so some frames must pass before it is expected to
    // be off.
    RealSeconds(0.5);
    EXPECT_FALSE(At("Canvas/InfoPanel").activeSelf());
    // Switched on by hand, so the test need not walk the player to the item to reach the Collect
    // button.
    At("Canvas/TaskPanel").SetActive(true);
    click("Canvas/TaskPanel/Collect");
    EXPECT_TRUE(hub().TaskCompleted);

    // The reload also starts the objective afresh: TaskCompleted was set by the part above, and is
    // expected to be false again below.
    Load(2);  // a computer level
    hub().Started();
    At("Canvas/TransferPanel").SetActive(true);
    engine.Step();
    click("Canvas/TransferPanel/Process");
    // 7.6 s is 228 frames, just short of the 7.67 s at which the objective is done. The 0.2 s
    // after it bring the total to 7.8 s, so the two checks hold the moment between them.
    RealSeconds(7.6);  // the bar fills in 6.67 s, and the objective is done a second later
    EXPECT_FALSE(hub().TaskCompleted);
    RealSeconds(0.2);
    EXPECT_TRUE(hub().TaskCompleted);
    engine.Step();
    EXPECT_FALSE(engine.FindObjectByName("Canvas/PopupBackground")) << "the panel closes";

    Load(6);  // a key level
    hub().Started();
    engine.Step();
    At("Canvas/KeyPanel").SetActive(true);
    click("Canvas/KeyPanel/Collect");
    EXPECT_TRUE(hub().KeyCollected);
    // Asserted because the next line follows the pointer.
    ASSERT_TRUE(hub().M_Locker);
    EXPECT_TRUE(hub().M_Locker->gameObject().activeSelf()) << "the locker shows";

    hub().PlayerDeath();
    // The death needs time to play out before the level-end panel offers its Continue button.
    RealSeconds(4);
    // Taken right before the click, so that the loads made earlier in this test do not count.
    // Exactly one more is expected, after a single frame.
    const uint64_t loads = engine.sceneLoadCount();
    click("Canvas/LevelEnd/Continue");
    engine.Step();
    EXPECT_EQ(engine.sceneLoadCount(), loads + 1);
}

// Each rig holds guns 0 to 5, each a weapon with its animator, templates and spawn places; the
// rig has its eyes, a ragdoll per skin, the pickups and the death and slow-motion effects.
TEST_F(ShippedSceneTest, EveryRigIsArmedWithItsWeaponsRagdollsAndEffects) {
    Load();
    ASSERT_TRUE(engine::Camera::main());
    const auto* follow = engine::Camera::main()->GetComponent<FollowTarget>();
    EXPECT_TRUE(follow && !follow->enabled()) << "the camera follows the ragdoll only after a death";
    // Goes through the inactive levels as well, so a rig need not be played to be checked.
    for (const auto& root : hub().Levels) {
        const auto rigs = root->GetComponentsInChildren<WeaponHandler>(true);
        ASSERT_EQ(rigs.size(), 1u);
        const WeaponHandler& rig = *rigs[0];
        SCOPED_TRACE(root->name());
        EXPECT_TRUE(rig.FOG && rig.Blocks && rig.WarpParticle);
        const auto* holder = rig.GetComponentInChildren<WeaponHolder>(true);
        EXPECT_TRUE(holder && holder->GetComponent<PlayerArea>()) << "the eyes sit on the gun holder";
        // Seven skins, each ragdoll with its own six guns. Both counts are exact, so a new skin or
        // gun has to be added here too.
        ASSERT_EQ(rig.Ragdoll.size(), 7u);
        for (const auto& ragdoll : rig.Ragdoll) {
            ASSERT_TRUE(ragdoll);
            const auto* guns = ragdoll->gameObject().GetComponent<Ragdoll>();
            ASSERT_TRUE(guns);
            EXPECT_EQ(guns->Guns.size(), 6u);
        }
        ASSERT_EQ(rig.WeaponParticle.size(), 6u);
        for (size_t gun = 0; gun < 6; ++gun) {
            ASSERT_TRUE(rig.WeaponParticle[gun]);
            // A pickup's place in the list must equal the gun it gives: entry 3 carries WeaponID
            // 3.
            EXPECT_EQ(rig.WeaponParticle[gun]->GetComponent<Gun>()->WeaponID, int(gun));
        }
        EXPECT_FALSE(rig.WeaponPos.empty());
        int shotguns = 0;
        for (const auto& model : rig.Weapons) {
            // An empty slot and a model without a Weapon both end as null and are caught by the
            // same assertion.
            const auto* weapon = model ? model->GetComponent<Weapon>() : nullptr;
            // Gets the index back by subtracting addresses, which works because `model` is a
            // reference to the vector's own element and not a copy.
            ASSERT_TRUE(weapon) << "gun " << &model - &rig.Weapons[0];
            EXPECT_GT(weapon->ammo, 0);
            EXPECT_GT(weapon->Firerate, 0);
            EXPECT_TRUE(weapon->muzzleParticles && weapon->Templates.casingTemplate && weapon->Templates.grenadeTemplate);
            EXPECT_TRUE(weapon->Spawnpoints.grenadeSpawnPoint && weapon->Gun);
            ASSERT_TRUE(weapon->Templates.bulletTemplate);
            const auto* bullet = weapon->Templates.bulletTemplate->gameObject().GetComponent<BulletHandler>();
            ASSERT_TRUE(bullet);
            // Weapon and bullet each hold the flag, and the two must agree.
            EXPECT_EQ(bullet->Shotgun, weapon->ShotGun);
            EXPECT_TRUE(weapon->Gun->GetComponent<GunHandler>());
            if (weapon->ShotGun) {
                ++shotguns;
                // A shotgun needs five places for its bullets to start from. The count after the
                // loop makes sure that this branch was taken exactly once for each rig.
                EXPECT_EQ(weapon->ShotGunSpawnpoints.bulletSpawnPoint.size(), 5u);
            }
            const auto* animator = model->GetComponent<engine::Animator>();
            ASSERT_TRUE(animator && animator->controller());
            const engine::AnimatorController& controller = *animator->controller();
            // The lookups give an index, with a negative number for a name that is not there; 0 is
            // a valid find.
            for (const char* state : {"Fire", "GrenadeThrow"}) EXPECT_GE(controller.layers()[0].FindState(state), 0);
            for (const char* parameter : {"Reload", "Attack", "IsDown", "Out Of Ammo Slider"}) {
                EXPECT_GE(controller.FindParameter(parameter), 0) << parameter;
            }
            // Gathers the operations that the animation events of the first layer call. As a set,
            // repeats do not matter, but the comparison fails on a missing operation as well as on
            // an extra one.
            std::set<std::string> calls;
            for (const auto& state : controller.layers()[0].states) {
                for (const auto& event : state.events) calls.insert(event.operation);
            }
            EXPECT_EQ(calls, (std::set<std::string>{"ReloadStart", "ReloadClose", "PauseAnimator", "UpdateAnimator",
                                                    "TakeOutWeapon", "Throw"}));
            EXPECT_EQ(controller.layers().size(), 2u);
        }
        EXPECT_EQ(shotguns, 1);
    }
}

}  // namespace
