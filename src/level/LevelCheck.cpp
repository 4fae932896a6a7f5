/*
 * Collects the problems of one level file by parsing it, applying the rules and then loading the
 * scene built from it. CheckFile ends at a parse error, since the later steps need a layout.
 * CheckBuilt owns a private engine, which LoadScene fills through a temporary copy of the scene;
 * only then can footprints and reachability be tested on real objects. Each stage returns
 * LevelProblem values, and CheckFile joins and sorts them by place.
 */
#include "level/LevelCheck.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "level/GameHandler.h"
#include "level/LevelFileError.h"
#include "level/LevelFileParser.h"
#include "level/LevelFootprints.h"
#include "level/LevelReachability.h"
#include "level/LevelRules.h"
#include "level/LevelThings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneError.h"
#include "platform/scene/SceneFile.h"

namespace {

// A scene document written where a load can read it, removed with its folder when done.
class SceneOnDisk {
public:
    explicit SceneOnDisk(const nlohmann::json& document) {
        std::string pattern = (std::filesystem::temp_directory_path() / "stillshot-levels-XXXXXX").string();
        // mkdtemp writes the folder's actual name over the X characters, so the pattern is kept as
        // the path only after it succeeds.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder in " + pattern);
        folder_ = pattern;
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement, before any load opens it.
        std::ofstream(file()) << document.dump();
    }
    ~SceneOnDisk() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    // A copy would remove the folder while the other object still needs it.
    SceneOnDisk(const SceneOnDisk&) = delete;
    SceneOnDisk& operator=(const SceneOnDisk&) = delete;

    std::filesystem::path file() const { return folder_ / "scene.json"; }

private:
    std::filesystem::path folder_;
};

// A builder that refuses the level file at a place in it ("<file>:4:10: picture: ...") is told
// as that place's problem.
std::optional<LevelProblem> PlacedInFile(const std::string& message, const std::string& nameInScene,
                                         const std::string& file) {
    const size_t at = message.find(nameInScene + ":");
    if (at == std::string::npos) return std::nullopt;
    int line = 0, column = 0, read = 0;
    const std::string rest = message.substr(at + nameInScene.size());
    // For ":4:10: picture: bad" this reads 4 and 10, and read becomes 7, the length of ":4:10: ",
    // which leaves "picture: bad" as the reason. If the colon after the column is missing, sscanf
    // still returns 2 but read stays 0, so that is tested as well.
    if (std::sscanf(rest.c_str(), ":%d:%d: %n", &line, &column, &read) != 2 || read == 0 || line <= 0) {
        return std::nullopt;
    }
    return LevelProblem{file, {line, column}, rest.substr(size_t(read))};
}

void SortByPlace(LevelProblems& problems) {
    // Stable, so problems at the same place keep the order in which they were found: the rules
    // first, then the built level.
    std::stable_sort(problems.begin(), problems.end(), [](const LevelProblem& a, const LevelProblem& b) {
        return a.place.line != b.place.line ? a.place.line < b.place.line : a.place.column < b.place.column;
    });
}

}  // namespace

engine::Vector3 TileCentre(const LevelLayout& layout, int row, int col) {
    // Row 0 is the far side of the map: in 10 rows its centre lies 9.5 tiles along z, and row 9 at
    // 0.5. This must agree with where LevelBuilder puts things.
    return {kTileSize * (float(col) + 0.5f), 0, kTileSize * (float(layout.rows() - 1 - row) + 0.5f)};
}

LevelProblems LevelCheck::CheckFile(const std::filesystem::path& file) const {
    LevelLayout layout;
    try {
        layout = LevelFileParser::ParseFile(file);
    } catch (const LevelFileError& error) {
        return {{error.file(), {error.line(), error.column()}, error.reason()}};
    }
    // Broken rules do not stop the check; the level is still built, so both sets of problems are
    // reported together.
    LevelProblems found = LevelRules(scene_.enemyIcons()).Check(layout);
    LevelProblems reach = CheckBuilt(file, layout);
    found.insert(found.end(), reach.begin(), reach.end());
    SortByPlace(found);
    return found;
}

// The scene's own build of the level: the props its parts give, where its level roots stand, and
// the nav mesh baked from its walls, floors and props.
LevelProblems LevelCheck::CheckBuilt(const std::filesystem::path& file, const LevelLayout& layout) const {
    // Declared before the engine, so it is destroyed after it: the engine holds only a plain
    // pointer to the store. Being in memory, it keeps the check away from stored preferences.
    const std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::InMemory();
    engine::Engine engine{0};
    engine.SetPreferenceStore(store.get());
    if (auto failed = LoadScene(engine, file, layout)) return {*failed};
    // Read only after the load, which is what brings the hub into being.
    const GameHandler* hub = GameHandler::Instance.get();
    if (!hub || hub->Levels.empty() || !hub->Levels.front()) {
        return {{layout.file, {}, scene_.scene().string() + " has no level roots to build it into"}};
    }
    for (size_t i = 0; i < hub->Levels.size(); ++i) {
        // The roots are all built from the same file, so the first stands for the rest. The others
        // are switched off before CheckReach bakes the active level.
        if (engine::GameObject* level = hub->Levels[i].get()) level->SetActive(i == 0);
    }
    const engine::GameObject& level = *hub->Levels.front();
    LevelProblems found = LevelFootprints::Check(layout, level);
    const LevelProblems walked = CheckReach(engine, layout, level);
    found.insert(found.end(), walked.begin(), walked.end());
    return found;
}

// Every level root built from `file`; what went wrong, if anything.
std::optional<LevelProblem> LevelCheck::LoadScene(engine::Engine& engine, const std::filesystem::path& file,
                                                  const LevelLayout& layout) const {
    std::string message;
    try {
        const SceneOnDisk scene(scene_.EveryLevelFrom(file));
        // The inner try keeps the temporary scene alive while its path is swapped out of the
        // message. The outer one catches a failure to build or write the document, when there is
        // no copy to name.
        try {
            engine::LoadSceneFile(engine, scene.file());
            return std::nullopt;
        } catch (const std::exception& error) {
            // The message names the copy; the author knows the scene.
            message = error.what();
            const std::string copy = scene.file().string();
            if (message.starts_with(copy)) message.replace(0, copy.size(), scene_.scene().string());
        }
    } catch (const std::exception& error) {
        message = error.what();
    }
    // A message that points into the level file becomes a problem at that line and column;
    // anything else is reported against the file as a whole.
    if (auto placed = PlacedInFile(message, LevelSceneFile::NameInScene(file), layout.file)) return placed;
    return LevelProblem{layout.file, {}, "the scene cannot build it: " + message};
}

LevelProblems LevelCheck::CheckReach(engine::Engine& engine, const LevelLayout& layout,
                                     const engine::GameObject& level) const {
    const engine::Transform& root = level.transform();
    // TileCentre works in the root's space, so the point is carried into the world, where the mesh
    // is baked.
    const auto at = [&](const TileSpot& spot) { return root.TransformPoint(TileCentre(layout, spot.row, spot.col)); };
    const LevelReachability reach(LevelReachability::BakeActiveLevel(engine), at(*layout.start));
    LevelProblems found;
    if (!reach.startOnMesh()) found.push_back({layout.file, layout.start->place, "the start '@' is off the nav mesh"});
    for (const LevelThing& thing : LevelThings(layout)) {
        const Reach result = reach.Check(at(thing.spot), thing.mustReach);
        if (result == Reach::OffMesh) {
            found.push_back({layout.file, thing.spot.place, thing.what + " is off the nav mesh"});
        } else if (result == Reach::OutOfReach && reach.startOnMesh()) {
            found.push_back({layout.file, thing.spot.place, thing.what + " cannot be reached from the start '@'"});
        }
    }
    return found;
}
