/*
 * Holds the one hook log that all recorders share, and registers the recorder types with the
 * members that can be reached by name.
 */
#include "Recorder.h"

namespace engine::testing {

std::vector<std::string>& HookLog() {
    static std::vector<std::string> log;
    return log;
}

std::vector<std::string> Filter(const std::vector<std::string>& log, const std::string& hook) {
    std::vector<std::string> kept;
    for (const std::string& entry : log) {
        // Compares endings, so "Update" keeps "r.LateUpdate" too. The size test comes first
        // because the subtraction would wrap for a shorter entry.
        if (entry.size() > hook.size() && entry.compare(entry.size() - hook.size(), hook.size(), hook) == 0) {
            kept.push_back(entry);
        }
    }
    return kept;
}

ENGINE_DEFINE_TYPE(Recorder, "Tests.Recorder") {
    type.Field("label", &Recorder::label)
        .Field("target", &Recorder::target)
        .Field("partner", &Recorder::partner)
        .Field("counter", &Recorder::counter)
        .Operation("Bump", &Recorder::Bump);
}

ENGINE_DEFINE_TYPE(SpecialRecorder, "Tests.SpecialRecorder") {}

}  // namespace engine::testing
