/*
 * Bakes every level of a scene in an engine of its own, then either writes the results to a folder
 * or compares them with what the folder holds. Open settles the mode and the folder once the
 * options are known. Work bakes all levels into memory first and only then passes them to Write or
 * Check, so a failed bake leaves the folder untouched. File names are derived from the mesh input
 * and not from the level index, which is why levels may share a file and why a changed level
 * leaves a stale one behind.
 */
#include "NavMeshCommand.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <stdexcept>

#include "AutoPlaySession.h"
#include "BakedNavMeshes.h"
#include "SceneCommand.h"
#include "level/GameHandler.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshFile.h"
#include "platform/navigation/NavMeshServer.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneFile.h"

namespace fs = std::filesystem;

namespace {

// Limits what Write may delete and what Check calls stale: folders and files with another
// extension are left alone.
bool IsBakedFile(const fs::directory_entry& entry) {
    return entry.is_regular_file() && entry.path().extension() == std::string(engine::NavMeshFile::kExtension);
}

// A file that cannot be opened reads as an empty string, which Check then reports as differing
// from the bake.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The bytes go to a neighbouring .part file that is renamed over the target, so a failed write
// leaves the old file whole. The inner block closes the stream before the rename.
void WriteFile(const fs::path& file, const std::string& bytes) {
    const fs::path part = file.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out.flush()) throw std::runtime_error(part.string() + ": cannot be written");
    }
    fs::rename(part, file);
}

}  // namespace

void NavMeshCommand::DeclareOptions(OptionParser& options) {
    scene_ = DefaultScenePath();
    // A second mode flag puts the mode back to None, which Open refuses: `--write --check` and
    // `--write --write` both end there.
    options.AddFlag("--write", [this] { mode_ = mode_ == Mode::None ? Mode::Write : Mode::None; });
    options.AddFlag("--check", [this] { mode_ = mode_ == Mode::None ? Mode::Check : Mode::None; });
    options.Add("--scene", [this](const std::string& value) -> std::optional<std::string> {
        if (value.empty()) return "--scene needs a file path";
        scene_ = value;
        return std::nullopt;
    });
    options.Add("--folder", [this](const std::string& value) -> std::optional<std::string> {
        if (value.empty()) return "--folder needs a folder path";
        folder_ = value;
        return std::nullopt;
    });
}

void NavMeshCommand::PrintUsage(std::ostream& stream) const {
    stream << "usage: navmesh (--write | --check) [--scene PATH] [--folder PATH]\n"
              "    bake the nav mesh of every level of the scene and write the files the game loads\n"
              "    instead of baking (default folder: data/navmeshes/<scene name>), or check that the\n"
              "    folder holds exactly those files (exits 1 naming each level that is missing or stale)\n";
}

void NavMeshCommand::Open(std::ostream&) {
    if (mode_ == Mode::None) throw BadInput("say --write or --check, once");
    // Worked out here and not in DeclareOptions, because the default depends on the scene that
    // --scene may have replaced.
    if (!folder_) folder_ = BakedNavMeshFolder(scene_);
    if (folder_->empty()) throw BadInput(scene_.string() + ": no folder of baked nav meshes for that scene name");
}

// The game meets a level's geometry on the first frame of a scene load that plays it.
NavMeshCommand::Baked NavMeshCommand::BakeLevel(int index) const {
    // Each level gets a fresh store and engine, so nothing carries over from the level baked
    // before. The store is declared first because the engine holds a bare pointer to it and must
    // be destroyed before it.
    auto store = engine::PreferenceStore::InMemory();
    // The choice has to be in the store before the scene loads, since the loaded scene decides
    // from it which level to play.
    ChooseLevel(*store, index);
    engine::Engine engine(0);
    engine.SetPreferenceStore(store.get());
    engine::LoadSceneFile(engine, scene_);
    engine.Step();
    const GameHandler* handler = GameHandler::Instance.get();
    const engine::GameObject* level = handler && index < int(handler->Levels.size()) ? handler->Levels[index].get() : nullptr;
    const std::string name = fmt::format("level index {}", index);
    // Without this check the mesh of some other level could be saved under this level's name.
    if (!level || !level->activeSelf()) throw std::runtime_error(name + " did not become the active level");
    auto& server = engine.Service<engine::NavMeshServer>();
    const engine::NavMesh& mesh = server.navMesh();
    if (server.meshInput().empty()) throw std::runtime_error(name + ": its nav mesh could not be baked");
    return {fmt::format("{} ({})", name, level->name()),
            engine::NavMeshFile::NameOf(server.meshInput()) + std::string(engine::NavMeshFile::kExtension),
            engine::NavMeshFile::Encode(server.meshInput(), mesh.tileData())};
}

std::string NavMeshCommand::WriteCommand() const {
    // Both paths are spelled out even when they are the defaults, so the command shown by Check
    // writes to the very folder that was checked.
    return "stillshot navmesh --write --scene " + scene_.string() + " --folder " + folder_->string();
}

int NavMeshCommand::Work(std::ostream& out, std::ostream& err) {
    const int levels = CountLevels(scene_);
    // With no levels, Write would regard every baked file in the folder as stale and delete it.
    if (levels == 0) {
        err << Prefix() << scene_.string() << ": the scene has no levels\n";
        return kExitFailed;
    }
    std::vector<Baked> baked;
    for (int index = 0; index < levels; ++index) baked.push_back(BakeLevel(index));
    // Two levels of the same geometry share a file; two inputs of the same hash cannot.
    std::map<std::string, const Baked*> byName;
    // The map points into `baked`, which must not grow from here on. Where a name is taken,
    // emplace keeps the first level, and the bytes of the two are compared.
    for (const Baked& level : baked) {
        auto [at, added] = byName.emplace(level.fileName, &level);
        if (!added && at->second->bytes != level.bytes) {
            throw std::runtime_error(level.level + " and " + at->second->level + " bake to different meshes of one name");
        }
    }
    return mode_ == Mode::Write ? Write(baked, out, err) : Check(baked, out, err);
}

int NavMeshCommand::Write(const std::vector<Baked>& baked, std::ostream& out, std::ostream&) const {
    fs::create_directories(*folder_);
    std::set<std::string> written;
    for (const Baked& level : baked) {
        // Insert reports false for a name already seen, so a file shared by several levels is
        // written once.
        if (written.insert(level.fileName).second) WriteFile(*folder_ / level.fileName, level.bytes);
    }
    int dropped = 0;
    // Stale files go only after all the new ones are in place, so an exception while writing
    // deletes nothing.
    for (const fs::directory_entry& entry : fs::directory_iterator(*folder_)) {
        if (IsBakedFile(entry) && !written.contains(entry.path().filename().string())) {
            fs::remove(entry.path());
            ++dropped;
        }
    }
    // The two counts can differ: ten levels of which two share their geometry give 9 files.
    out << fmt::format("wrote {} baked nav meshes for the {} levels of {} to {}", written.size(), baked.size(),
                       scene_.string(), folder_->string());
    if (dropped) out << fmt::format(" and dropped {} stale ones", dropped);
    out << "\n";
    return kExitDone;
}

int NavMeshCommand::Check(const std::vector<Baked>& baked, std::ostream& out, std::ostream& err) const {
    std::set<std::string> expected;
    int problems = 0;
    for (const Baked& level : baked) {
        expected.insert(level.fileName);
        const fs::path file = *folder_ / level.fileName;
        std::error_code failed;
        // The error_code form turns a missing folder into a missing file for each level instead of
        // an exception.
        if (!fs::is_regular_file(file, failed)) {
            err << fmt::format("{}: {}: no baked nav mesh {}\n", scene_.string(), level.level, file.string());
            ++problems;
        } else if (ReadFile(file) != level.bytes) {
            err << fmt::format("{}: {}: {} is not what a bake gives now\n", scene_.string(), level.level, file.string());
            ++problems;
        }
    }
    std::error_code failed;
    // A folder that cannot be opened gives an empty walk here; its levels have already been
    // counted as missing above.
    for (const fs::directory_entry& entry : fs::directory_iterator(*folder_, failed)) {
        if (IsBakedFile(entry) && !expected.contains(entry.path().filename().string())) {
            err << fmt::format("{}: no level of {} bakes to it (stale)\n", entry.path().string(), scene_.string());
            ++problems;
        }
    }
    if (problems) {
        err << fmt::format("{}{} baked nav mesh problem(s); run: {}\n", Prefix(), problems, WriteCommand());
        return kExitFailed;
    }
    out << fmt::format("the {} levels of {} have their baked nav meshes in {}\n", baked.size(), scene_.string(),
                       folder_->string());
    return kExitDone;
}
