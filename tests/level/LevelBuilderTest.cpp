// Level roots built from level files as the scene loads: every kind, objects on their tiles facing
// the right way, bad files failing the whole load at their line and column, reloads seeing edits.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ai/PatrolPoints.h"
#include "level/Task.h"
#include "platform/core/Engine.h"
#include "platform/core/Recorder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/scene/SceneFile.h"
#include "support/TempFolder.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using ::testing::HasSubstr;

// Plain parts: a recorder shows what the builder filled in.
constexpr const char* kScene = R"({
  "parts": {
    "Floor": {"layer": 11, "components": [{"type": "BoxCollider"}]},
    "Wall": {"components": [{"type": "BoxCollider"}]},
    "Cover": {"components": [{"type": "BoxCollider"}]},
    "Lintel": {"components": [{"type": "BoxCollider"}]},
    "Player": {"components": [{"type": "Recorder", "fields": {"label": "{self} in {level}", "target": "{level}/Door"}}]},
    "Door": {},
    "Item": {"components": [{"type": "Task", "fields": {"State": "Finding", "Positions": "{list:item}"}}]},
    "Computers": {},
    "Computer": {"components": [{"type": "Task", "fields": {"State": "Computer", "UploadData": "{transfer:UploadData}",
                                                              "ExtractData": "{transfer:ExtractData}"}}]},
    "Key": {}, "Locker": {}, "Coins": {"position": [0, 0.2, 0]},
    "Camera": {"position": [0, 3, -0.6]},
    "Soldier": {}, "Agent": {}, "Boss": {"children": [{"name": "Health Bar"}]},
    "Patrol": {"components": [{"type": "PatrolPoints", "fields": {"PatrolPoint": "{list:patrol}"}}]},
    "Hostage": {}, "Caged Hostage": {}, "Cage": {}
  },
  "objects": [{"name": "Level", "children": [
    {"$build": "Level", "file": "../levels/level-00.level", "name": "Level 00", "startAt": [0, 0, -2]}]}]
})";

std::string Level(const std::string& header, const std::string& map) {
    return "instruction: Do it.\npicture: Pictures/Thing\n" + header + "\nmap:\n" + map;
}

// Each test writes a level file and a small scene into its own folder and loads the scene, which
// builds the level under "Level/Level 00". The helpers then look the objects up by their path
// below that root.
class LevelBuilderTest : public ::testing::Test {
protected:
    void Load(const std::string& level) {
        // The level is written first because the load reads it. The scene's "../levels/" path is
        // relative to the scenes folder.
        folder.Write("levels/level-00.level", level);
        engine::LoadSceneFile(engine, folder.Write("scenes/scene.json", kScene));
    }
    GameObject* At(const std::string& path) { return engine.FindObjectByName("Level/Level 00/" + path); }
    Vector3 Position(const std::string& path) {
        GameObject* found = At(path);
        // A missing object gives a position that no test expects, so the comparison fails without
        // a null pointer being read.
        return found ? found->transform().position() : Vector3{-99, -99, -99};
    }
    float Yaw(const std::string& path) {
        GameObject* found = At(path);
        const float yaw = found ? found->transform().eulerAngles().y : -99.0f;
        // A negative angle is brought into the range from 0 to 360, so west is 270 and not -90. A
        // missing object ends up at -99 + 360 = 261, which no test expects.
        return yaw < 0 ? yaw + 360 : yaw;
    }

    // Members are destroyed in reverse order, so the engine goes before the folder that holds its
    // files.
    engine::testing::TempFolder folder;
    engine::Engine engine;
};

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

TEST_F(LevelBuilderTest, PutsEveryThingOnItsTileFacingItsWay) {
    // Start (col 2, row 4 of 6) at (0, 0, -2): tile (r, c) is at x = 2c - 4, z = 2(4 - r) - 2.
    Load(Level("kind: find\nstart: east\nenemy 1: soldier west\nenemy 2: soldier",
               "#######\n"
               "#I.X.2#\n"
               "#.=..a#\n"
               "#1+.I.#\n"
               "#.@b$W#\n"
               "#######\n"));
    ExpectNear(Position("Player"), {0, 0, -2});
    EXPECT_NEAR(Yaw("Player"), 90, 1e-3);
    // The X is in row 1, column 3, counted from 0: x = 2 * 3 - 4 = 2 and z = 2 * (4 - 1) - 2 = 4.
    ExpectNear(Position("Door"), {2, 0, 4});
    EXPECT_NEAR(Yaw("Door"), 180, 1e-3) << "facing away from the wall to its north";
    // Digits on the map start at 1 and object names at 0, so the enemy marked 1 is "Enemy 0".
    ExpectNear(Position("Enemy 0"), {-2, 0, 0});
    EXPECT_NEAR(Yaw("Enemy 0"), 270, 1e-3);
    EXPECT_NEAR(Yaw("Enemy 1"), 180, 1e-3) << "south unless told";
    ExpectNear(Position("Enemy 1"), {6, 0, 4});
    ExpectNear(Position("Item"), {-2, 0, 4});  // at the first spot
    ExpectNear(Position("Spot B"), {4, 0, 0});
    ExpectNear(Position("Coins 0"), {4, 0.2f, -2});  // the part's own position is an offset
    ExpectNear(Position("Pickup Place A"), {6, 0, -2});
    // Patrol points in letter order, and the lists and paths filled in.
    auto* patrol = At("Patrol") ? At("Patrol")->GetComponent<PatrolPoints>() : nullptr;
    // The lines below read through this pointer, so the test has to stop here if it is null.
    ASSERT_TRUE(patrol);
    ASSERT_EQ(patrol->PatrolPoint.size(), 2u);
    ExpectNear(patrol->PatrolPoint[0]->position(), {6, 0, 2});
    ExpectNear(patrol->PatrolPoint[1]->position(), {2, 0, -2});
    auto* item = At("Item")->GetComponent<Task>();
    ASSERT_EQ(item->Positions.size(), 2u);
    // The item's own place counts as the first spot, so index 1 is Spot B.
    EXPECT_EQ(item->Positions[1].get(), &At("Spot B")->transform());
    auto* rig = At("Player")->GetComponent<engine::testing::Recorder>();
    // The placeholders in a part's fields are replaced by full paths, both inside longer text and,
    // on the next line, as a reference to an object.
    EXPECT_EQ(rig->label, "Level/Level 00/Player in Level/Level 00");
    EXPECT_EQ(rig->target.get(), At("Door"));
    // The structure: static boxes, the floor on its part's layer.
    ASSERT_TRUE(At("Floor 0") && At("Wall 0") && At("Cover 0") && At("Lintel 0"));
    EXPECT_EQ(At("Floor 0")->layer(), 11);
    auto* cover = At("Cover 0")->GetComponent<engine::BoxCollider>();
    EXPECT_NEAR(cover->size().y, 1.1f, 1e-4);
    // The centre is at half the height of 1.1, so the box stands on the floor.
    ExpectNear(Position("Cover 0"), {0, 0.55f, 2});
    ExpectNear(Position("Lintel 0"), {0, 3.3f, 0});
    auto* floor = At("Floor 0")->GetComponent<engine::BoxCollider>();
    // Seven columns and six rows of two units give 14 by 12.
    ExpectNear(floor->size(), {14, 1, 12});  // one box: every tile is walled or floored
}

TEST_F(LevelBuilderTest, MountsPropsOnTheWallBehindThem) {
    Load(Level("kind: computer\ntransfer: UploadData\nenemy 1: soldier",
               "#####\n"
               "#C.C#\n"
               "#1.X#\n"
               "#.@.#\n"
               "#####\n"));
    // Computer A stands in a corner with walls to its north and west. North comes first in the
    // order, so it turns its back on that wall and faces south, at 180.
    EXPECT_NEAR(Yaw("Computers/Computer A"), 180, 1e-3) << "the first wall in order north, east, south, west";
    // A computer is to the door's north, and that isn't a wall. The next one in the order is the
    // east wall, so the door faces west.
    EXPECT_NEAR(Yaw("Door"), 270, 1e-3) << "against the east wall";
    auto* computer = At("Computers/Computer B")->GetComponent<Task>();
    ASSERT_TRUE(computer);
    EXPECT_TRUE(computer->UploadData);
    // The transfer line turns on just the one field it names.
    EXPECT_FALSE(computer->ExtractData);
}

struct KindCase {
    const char* name;
    std::string header;
    // This is the middle row alone, seven characters wide and ending in a line break. The test
    // adds the rows around it.
    std::string map;
    std::vector<std::string> objects;
};

// This prints the case's name in a failure, as GoogleTest would otherwise show the raw bytes.
void PrintTo(const KindCase& kind, std::ostream* os) { *os << kind.name; }

class LevelBuilderKind : public LevelBuilderTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(LevelBuilderKind, BuildsItsObjectives) {
    Load(Level(GetParam().header, "#######\n#..X..#\n" + GetParam().map + "#..@..#\n#######\n"));
    // Only the presence of the objects is checked. EXPECT lets the loop go on, so one run names
    // everything that is missing.
    for (const std::string& name : GetParam().objects) EXPECT_TRUE(At(name)) << name;
}

// Several rows repeat a mark to check the naming of the second object: two C give Computer A and
// B, and two V give Camera 0 and 1.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LevelBuilderKind,
    ::testing::Values(
        KindCase{"Find", "kind: find\nenemy 1: soldier", "#I1.I#\n", {"Item", "Spot A", "Spot B", "Enemy 0", "Patrol"}},
        KindCase{"Computer", "kind: computer\ntransfer: Download\nenemy 1: soldier", "#C1.C#\n",
                 {"Computers/Computer A", "Computers/Computer B"}},
        KindCase{"Key", "kind: key\nenemy 1: soldier", "#KL1LK#\n",
                 {"Key", "Key Spot B", "Locker", "Locker Spot A", "Locker Spot B"}},
        KindCase{"Cameras", "kind: cameras\nenemy 1: soldier", "#V1.V#\n", {"Camera 0", "Camera 1"}},
        KindCase{"Hostages", "kind: hostages\nenemy 1: soldier", "#HGZ1#\n",
                 {"Hostage 0", "Hostage 1", "Hostage 1 Cage", "Safe Spot"}},
        KindCase{"Agent", "kind: agent\nenemy 1: agent\nenemy 2: soldier", "#1..2#\n", {"Enemy 0", "Enemy 1"}},
        KindCase{"Boss", "kind: boss\nenemy 1: boss", "#..1.#\n", {"Enemy 0/Health Bar"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(LevelBuilderTest, ABadLevelFileFailsTheWholeLoadAtItsLineAndColumn) {
    const std::string bad = Level("kind: find\nenemy 1: soldier", "#####\n#I7X#\n#.@1#\n#####\n");
    EXPECT_THAT([&] { Load(bad); },
                ::testing::ThrowsMessage<engine::SceneError>(HasSubstr(
                    "scene.json: Level/Level 00: " + (folder / "levels/level-00.level").string() +
                    ":7:3: '7' has no \"enemy 7\" line in the header")));
    // The scene's other objects must be gone too, although only the level file was bad.
    EXPECT_TRUE(engine.rootObjects().empty()) << "nothing half-loaded";
}

TEST_F(LevelBuilderTest, AReloadBuildsFromTheLevelFileAsItIsThen) {
    Load(Level("kind: find\nenemy 1: soldier", "#####\n#I1X#\n#.@.#\n#####\n"));
    ASSERT_TRUE(At("Enemy 0"));
    EXPECT_FALSE(At("Enemy 1"));
    // This only asks for the reload. Step() carries it out, and so an error in the level file is
    // thrown from Step() further down.
    engine.RequestSceneReload();
    engine.Step();
    ASSERT_TRUE(At("Enemy 0")) << "an unchanged file builds the same level";

    // The path stays the same and only the content changes, so a level remembered by its path
    // alone would fail the next check.
    folder.Write("levels/level-00.level",
                 Level("kind: find\nenemy 1: soldier\nenemy 2: soldier", "#####\n#I1X#\n#2@.#\n#####\n"));
    engine.RequestSceneReload();
    engine.Step();
    // The 2 is one column west of the start and in the same row, so x = 2 * 1 - 4 = -2 and z stays
    // at -2.
    ExpectNear(Position("Enemy 1"), {-2, 0, -2});

    folder.Write("levels/level-00.level", "kind: nothing\n");
    engine.RequestSceneReload();
    EXPECT_THAT([&] { engine.Step(); }, ::testing::ThrowsMessage<engine::SceneError>(HasSubstr("level-00.level:1:7: kind")));
    // The earlier level doesn't survive the failed reload either. The engine is left with no
    // objects at all.
    EXPECT_TRUE(engine.rootObjects().empty());
}

// The header's instruction and picture, where the scene asks for them; a picture the resources do
// not have is named at its place in the level file.
TEST_F(LevelBuilderTest, InstructionAndPictureComeFromTheHeader) {
    // The old root is saved before the constructor changes it and is put back by the destructor,
    // even when an ASSERT leaves the test early. Other tests therefore keep their own root.
    struct ShippedResources {
        std::filesystem::path saved = engine::Resources::root();
        ShippedResources() { engine::Resources::SetRoot(std::filesystem::path(STILLSHOT_DATA_DIR) / "resources"); }
        ~ShippedResources() {
            engine::Resources::Clear();
            engine::Resources::SetRoot(saved);
        }
    } shipped;
    const auto level = [&](const std::string& picture, const std::string& instruction = "Find the map.") {
        folder.Write("levels/level-00.level", "kind: find\ninstruction: " + instruction + "\npicture: " + picture +
                                                  "\nenemy 1: soldier\nmap:\n#####\n#I1X#\n#.@.#\n#####\n");
    };
    // The scene is written once and builds no level. Its text and sprite both come from the header
    // of the same level file, so only that file has to change between reloads.
    const auto scene = folder.Write("scenes/panel.json", R"({"objects": [{"name": "Panel", "components": [
        {"type": "UI.Text", "fields": {"text": {"$build": "LevelInstruction", "file": "../levels/level-00.level"}}},
        {"type": "UI.Image", "fields": {"sprite": {"$build": "LevelPicture", "file": "../levels/level-00.level"}}}]}]})");
    level("Pictures/Objectives/Item");
    engine::LoadSceneFile(engine, scene);
    GameObject* panel = engine.FindObjectByName("Panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetComponent<engine::Text>()->text(), "Find the map.");
    EXPECT_TRUE(panel->GetComponent<engine::Image>()->sprite());

    engine.RequestSceneReload();
    engine.Step();
    // The reload builds new objects, so the panel has to be found again before it is used.
    panel = engine.FindObjectByName("Panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetComponent<engine::Text>()->text(), "Find the map.") << "an unchanged file keeps its text";
    level("Pictures/Objectives/Item", "Find the other map.");
    engine.RequestSceneReload();
    engine.Step();
    panel = engine.FindObjectByName("Panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetComponent<engine::Text>()->text(), "Find the other map.") << "an edited file is read again";

    // The scene and the instruction are still good, so the missing picture alone makes the reload
    // throw.
    level("Pictures/Objectives/Nothing");
    engine.RequestSceneReload();
    EXPECT_THAT([&] { engine.Step(); },
                ::testing::ThrowsMessage<engine::SceneError>(HasSubstr(
                    "level-00.level:3:10: picture: no Sprite resource named \"Pictures/Objectives/Nothing\"")));
}

}  // namespace
