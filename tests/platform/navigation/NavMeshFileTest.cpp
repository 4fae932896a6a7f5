// Meshes baked ahead into files: found by the exact input of the bake, loaded as the bake would
// give them, and baked after all (with a report) when the file is damaged.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "support/TempFolder.h"
#include "NavTestLevels.h"
#include "platform/core/Debug.h"
#include "platform/navigation/NavMeshCache.h"
#include "platform/navigation/NavMeshFile.h"
#include "platform/navigation/NavMeshServer.h"
#include "platform/navigation/StaticGeometry.h"

namespace engine::testing {
namespace {

struct Answers {
    int polygons = 0;
    std::vector<Vector3> path;
    std::vector<std::optional<Vector3>> samples;
};

// What the game asks a mesh: a way round the wall, and points mapped onto the floor.
Answers Ask(const NavMesh& mesh) {
    Answers answers{mesh.polygonCount(), mesh.CalculatePath({-5, 0, 0}, {5, 0, 0}).corners, {}};
    for (const Vector3 point : {Vector3{0, 0, 0}, Vector3{-9.8f, 0.5f, 9.8f}, Vector3{3, 1, -7}}) {
        answers.samples.push_back(mesh.SamplePosition(point));
    }
    return answers;
}

void ExpectSameAnswers(const NavMesh& mesh, const NavMesh& baked) {
    const Answers got = Ask(mesh), want = Ask(baked);
    EXPECT_EQ(got.polygons, want.polygons);
    ASSERT_EQ(got.path.size(), want.path.size());
    for (size_t i = 0; i < got.path.size(); ++i) EXPECT_EQ(got.path[i], want.path[i]) << "corner " << i;
    EXPECT_EQ(got.samples, want.samples);
}

// A level of a floor and a wall, its input and a bake of it, and a folder of baked meshes.
class NavMeshFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.LoadScene([](Engine& e) {
            AddFloor(e);
            AddWall(e);
        });
        NavMeshGeometry geometry;
        GatherStaticGeometry(engine, geometry);
        input = NavMeshCache::InputOf(geometry, NavMeshBuildSettings{});
        baked = NavMesh::Bake(geometry, NavMeshBuildSettings{});
        saved = Debug::SetSink([this](LogLevel level, const std::string& message) {
            if (level == LogLevel::Error) errors.push_back(message);
        });
    }
    void TearDown() override { Debug::SetSink(saved); }

    std::filesystem::path File() const { return folder / (NavMeshFile::NameOf(input) + ".navmesh"); }
    void Ship(const std::string& bytes) const { folder.Write(File().filename().string(), bytes); }
    const NavMesh& Served() {
        NavMeshServer& server = engine.Service<NavMeshServer>();
        server.SetBakedFolder(folder.path());
        return server.navMesh();
    }

    Engine engine;
    TempFolder folder;
    std::string input;
    std::unique_ptr<NavMesh> baked;
    std::vector<std::string> errors;
    Debug::Sink saved;
};

TEST_F(NavMeshFileTest, ALoadedMeshAnswersAsTheBakeItWasWrittenFrom) {
    const std::string bytes = NavMeshFile::Encode(input, baked->tileData());
    const auto loaded = NavMeshFile::Decode(bytes, input, NavMeshBuildSettings{});
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->tileData(), baked->tileData());
    ExpectSameAnswers(*loaded, *baked);
    EXPECT_GT(baked->polygonCount(), 0);
    // An empty mesh (nothing walkable) comes back empty.
    const auto empty = NavMeshFile::Decode(NavMeshFile::Encode(input, ""), input, NavMeshBuildSettings{});
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

TEST_F(NavMeshFileTest, TheServerTakesTheMeshOfTheFileForItsGeometry) {
    // The file holds another level's mesh under this level's input: what the server gives
    // shows that it read the file rather than baking.
    NavMeshGeometry other;
    other.AddTriangle({0, 0, 0}, {0, 0, 6}, {6, 0, 0});
    const auto otherMesh = NavMesh::Bake(other, NavMeshBuildSettings{});
    Ship(NavMeshFile::Encode(input, otherMesh->tileData()));
    EXPECT_EQ(Served().tileData(), otherMesh->tileData());
    EXPECT_TRUE(errors.empty());
}

TEST_F(NavMeshFileTest, AFileOfAnotherInputOrNoFolderAtAllMeansABake) {
    std::string changed = input;
    changed.back() ^= 1;
    Ship(NavMeshFile::Encode(changed, "not looked at"));
    EXPECT_EQ(Served().tileData(), baked->tileData());
    ExpectSameAnswers(Served(), *baked);

    Engine fresh;
    fresh.LoadScene([](Engine& e) { AddFloor(e); });
    fresh.Service<NavMeshServer>().SetBakedFolder(folder / "no such folder");
    EXPECT_FALSE(fresh.Service<NavMeshServer>().navMesh().empty());
    EXPECT_TRUE(errors.empty());
}

// A file damaged in one way, made from the good bytes of this level's file.
struct Damage {
    const char* name;
    std::string (*make)(const std::string& input, const std::string& tile);
    const char* reason;  // part of the reported error
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

std::string Flipped(std::string bytes, size_t at) {
    bytes[at] = char(bytes[at] ^ 0x40);
    return bytes;
}

// Tile data whose header counts more polygons than the data holds: Detour's tile header starts
// with six ints (magic, version, grid place, user id) before the polygon count.
std::string MiscountedTile(const std::string& tile) {
    int32_t polygons = 0;
    std::memcpy(&polygons, tile.data() + 6 * sizeof(int32_t), sizeof(polygons));
    polygons += 1000;
    std::string changed = tile;
    std::memcpy(changed.data() + 6 * sizeof(int32_t), &polygons, sizeof(polygons));
    return changed;
}

const Damage kDamages[] = {
    {"Empty", [](const std::string&, const std::string&) { return std::string(); }, "cut short"},
    {"Truncated",
     [](const std::string& input, const std::string& tile) {
         const std::string good = NavMeshFile::Encode(input, tile);
         return good.substr(0, good.size() / 2);
     },
     "cut short"},
    {"WrongMagic",
     [](const std::string& input, const std::string& tile) { return Flipped(NavMeshFile::Encode(input, tile), 0); },
     "wrong magic"},
    {"FlippedTileByte",
     [](const std::string& input, const std::string& tile) {
         const std::string good = NavMeshFile::Encode(input, tile);
         return Flipped(good, good.size() - 100);
     },
     "checksum"},
    {"TrailingBytes",
     [](const std::string& input, const std::string& tile) { return NavMeshFile::Encode(input, tile) + "xx"; },
     "after its checksum"},
    {"NotDetourData",
     [](const std::string& input, const std::string&) {
         return NavMeshFile::Encode(input, std::string(200, 'x'));
     },
     "Detour tile data"},
    {"ShortDetourData",
     [](const std::string& input, const std::string& tile) {
         return NavMeshFile::Encode(input, tile.substr(0, tile.size() - 4));
     },
     "header counts"},
    {"MiscountedDetourData",
     [](const std::string& input, const std::string& tile) { return NavMeshFile::Encode(input, MiscountedTile(tile)); },
     "header counts"},
};

class NavMeshFileDamageTest : public NavMeshFileTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(NavMeshFileDamageTest, IsReportedNamingTheFileAndTheMeshIsBaked) {
    Ship(GetParam().make(input, baked->tileData()));
    const NavMesh& mesh = Served();
    EXPECT_EQ(mesh.tileData(), baked->tileData());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(File().string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(GetParam().reason), std::string::npos) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(Files, NavMeshFileDamageTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& param) { return std::string(param.param.name); });

TEST_F(NavMeshFileTest, AFileLeadingOutsideTheFolderIsReportedAndNotRead) {
    TempFolder elsewhere;
    const auto outside = elsewhere.Write("mesh.navmesh", NavMeshFile::Encode(input, ""));
    std::filesystem::create_symlink(outside, File());
    EXPECT_EQ(Served().tileData(), baked->tileData());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("outside"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace engine::testing
