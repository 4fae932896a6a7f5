/*
 * Checks level files against the scenes that play them and reports the problems found. The words
 * on the command line become the list of files, Open turns away paths that are missing or not
 * regular files, and Work pairs each file with a scene, prints its problems to one stream and a
 * count of them to the other. With no files given, the list comes from the shipped scenes instead.
 * TakeWords needs the options parsed first, because it refuses to go on without --check.
 */
#include "LevelsCommand.h"

#include <ostream>

#include "SceneCommand.h"
#include "level/LevelCheck.h"
#include "level/LevelSceneFile.h"
#include "platform/core/PrintableText.h"

namespace {

// A level's name as messages give it: relative to the working folder when it lies below it, so
// an editor opens it from where the command ran.
std::filesystem::path Shown(const std::filesystem::path& file) {
    // The paths are compared as text: from /work, /work/data/a.txt becomes data/a.txt, while
    // /other/a.txt would start with .. and is returned as given. A failed lookup also returns the
    // path as given.
    std::error_code failed;
    const std::filesystem::path here = std::filesystem::current_path(failed);
    if (failed) return file;
    const std::filesystem::path relative = std::filesystem::absolute(file, failed).lexically_proximate(here);
    if (failed || relative.empty() || *relative.begin() == "..") return file;
    return relative;
}

// The scenes the game ships: the main one and the auto-aim one.
std::vector<std::filesystem::path> ShippedScenes() {
    return {DefaultScenePath(), std::filesystem::path(STILLSHOT_DATA_DIR) / "scenes" / "autoaim.json"};
}

struct Job {
    const LevelSceneFile* scene;
    std::filesystem::path file;  // as messages name it
};

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code failed;
    return std::filesystem::weakly_canonical(a, failed) == std::filesystem::weakly_canonical(b, failed);
}

// A file a shipped scene plays is held to that scene; any other file to the main scene.
const LevelSceneFile& SceneOf(const std::filesystem::path& file, const std::vector<LevelSceneFile>& scenes) {
    // Where two scenes play the same file, the first in the list wins. front() is the main scene
    // because ShippedScenes puts it first.
    for (const LevelSceneFile& scene : scenes) {
        for (const std::filesystem::path& level : scene.levelFiles()) {
            if (SameFile(level, file)) return scene;
        }
    }
    return scenes.front();
}

}  // namespace

void LevelsCommand::DeclareOptions(OptionParser& options) {
    options.AddFlag("--check", [this] { check_ = true; });
}

std::optional<std::string> LevelsCommand::TakeWords(const std::vector<std::string>& words) {
    if (!check_) return "nothing to do: say --check";
    for (const std::string& word : words) {
        if (word.empty()) return "an empty level file path";
        files_.emplace_back(word);
    }
    return std::nullopt;
}

void LevelsCommand::PrintUsage(std::ostream& stream) const {
    stream << "usage: levels --check [PATHS...]\n"
              "    check the level files every shipped scene plays, or the files given, and print each\n"
              "    problem as file:row:col: reason (exits 1 when there is any)\n";
}

void LevelsCommand::Open(std::ostream&) {
    for (const std::filesystem::path& file : files_) {
        std::error_code failed;
        const auto status = std::filesystem::status(file, failed);
        if (!std::filesystem::exists(status)) throw BadInput(file.string() + ": no such file");
        if (!std::filesystem::is_regular_file(status)) throw BadInput(file.string() + ": not a regular file");
    }
}

int LevelsCommand::Work(std::ostream& out, std::ostream& err) {
    std::vector<LevelSceneFile> scenes;
    for (const std::filesystem::path& scene : ShippedScenes()) scenes.push_back(LevelSceneFile::Read(scene));
    std::vector<Job> jobs;
    // The jobs point into scenes, so scenes must be complete before this line; a later push_back
    // could move its elements.
    for (const std::filesystem::path& file : files_) jobs.push_back({&SceneOf(file, scenes), file});
    if (files_.empty()) {
        for (const LevelSceneFile& scene : scenes) {
            // A file that both scenes play gets a job for each, since it is held to each scene in
            // turn.
            for (const std::filesystem::path& file : scene.levelFiles()) jobs.push_back({&scene, Shown(file)});
        }
    }
    // An empty list is a failure, so that checking nothing does not read as success.
    if (jobs.empty()) {
        err << Prefix() << "the shipped scenes name no level file\n";
        return kExitFailed;
    }
    int failed = 0;
    size_t problems = 0;
    for (const Job& job : jobs) {
        const LevelProblems found = LevelCheck(*job.scene).CheckFile(job.file);
        for (const LevelProblem& problem : found) out << engine::ValidUtf8(problem.Line()) << "\n";
        // One counter is for files and the other for entries: three problems in one of five files
        // read as "3 problems in 1 of 5 level files".
        failed += found.empty() ? 0 : 1;
        problems += found.size();
    }
    out.flush();  // the problems before the summary, where both streams go to one place
    if (problems > 0) {
        err << Prefix() << problems << (problems == 1 ? " problem" : " problems") << " in " << failed << " of "
            << jobs.size() << " level files\n";
        return kExitFailed;
    }
    out << jobs.size() << " level files checked, no problems\n";
    return kExitDone;
}
