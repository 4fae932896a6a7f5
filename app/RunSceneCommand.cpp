/*
 * Steps a loaded scene for a fixed number of frames, then prints totals for the run. The base
 * class supplies the engine, the store and the scene; Work drives the steps and PrintSummary walks
 * the object tree as the last step left it.
 */
#include "RunSceneCommand.h"

#include <fmt/format.h>
#include <ostream>

#include "platform/core/Engine.h"
#include "platform/core/PrintableText.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

// Adds to the counters instead of setting them, so one set can run over several roots and must
// start at zero. A root with two children, one of them inactive, adds 3 objects and 2 active.
void CountTree(const engine::Transform& transform, size_t& objects, size_t& components, size_t& active) {
    ++objects;
    components += transform.gameObject().components().size();
    if (transform.gameObject().activeInHierarchy()) ++active;
    for (const engine::Transform* child : transform.children()) CountTree(*child, objects, components, active);
}

}  // namespace

void RunSceneCommand::DeclareOptions(OptionParser& options) {
    SceneCommand::DeclareOptions(options);
    options.Add("--frames", [this](const std::string& value) -> std::optional<std::string> {
        // 0 parses as a number, so the lower bound needs its own test.
        if (!ParseNumber(value, frames_) || frames_ < 1) {
            return "--frames takes a whole number of at least 1, not '" + value + "'";
        }
        return std::nullopt;
    });
}

// Without --prefs the run uses the default preference file, so changes made by the scene can be
// saved there by Close.
std::unique_ptr<engine::PreferenceStore> RunSceneCommand::DefaultPrefs(std::ostream& err) const {
    return engine::PreferenceStore::Open(engine::PreferenceStore::DefaultPath(), err);
}

int RunSceneCommand::Work(std::ostream& out, std::ostream& err) {
    const int reportEvery = std::max(1, frames_ / 10);
    for (int frame = 1; frame <= frames_; ++frame) {
        engine().Step();
        // With 3000 frames this reports every 300, from 300 to 2700; the last frame is left to the
        // summary. Progress goes to err to keep out for the summary alone.
        if (frames_ >= 3000 && frame % reportEvery == 0 && frame != frames_) {
            err << fmt::format("  frame {}/{}\n", frame, frames_);
        }
    }
    PrintSummary(out);
    return kExitDone;
}

void RunSceneCommand::PrintSummary(std::ostream& out) {
    size_t objects = 0, components = 0, active = 0;
    for (const engine::Transform* root : engine().rootObjects()) CountTree(*root, objects, components, active);
    const engine::Clock& clock = engine().clock();
    out << fmt::format("scene      {}\n", engine::ValidUtf8(scene().string()));
    out << fmt::format("frames     {} ({:.2f} s real, {:.2f} s game, time scale {})\n", clock.frameCount(),
                       clock.unscaledTime(), clock.time(), clock.timeScale());
    out << fmt::format("objects    {} ({} active), {} components\n", objects, active, components);
    out << fmt::format("seed       {}\n", seed());
    out << fmt::format("prefs      {}\n", prefs().IsPersistent() ? engine::ValidUtf8(prefs().File().string()) : "in memory only");
}
