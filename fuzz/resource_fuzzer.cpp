// Resource files (animator controllers, data assets, templates): any bytes load or fail with one
// error; a controller that loads drives an animator for a few frames.
#include <filesystem>

#include "FuzzSupport.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/resources/Resources.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::Initialize();
    // EmptyScene sits directly in the scratch folder, so its parent is that folder. The subfolder
    // must exist before the first input, since WriteScratch opens files but makes no folders.
    std::filesystem::create_directories(fuzzing::EmptyScene().parent_path() / "resources");
    engine::Resources::SetRoot(fuzzing::EmptyScene().parent_path() / "resources");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::WriteScratch("resources/Fuzzed.json", data, size);
    // Each input is loaded under the same name, so nothing kept from the previous one may answer
    // for it.
    engine::Resources::Clear();
    engine::Engine engine(1);
    std::string error;
    // The cast relies on having asked for the AnimatorController type; a null result skips the
    // animator part.
    if (auto* controller = static_cast<engine::AnimatorController*>(
            engine::Resources::LoadAsset("Fuzzed", engine::AnimatorController::StaticType(), error))) {
        engine::GameObject& actor = engine.CreateObject("Actor");
        auto& animator = actor.AddComponent<engine::Animator>();
        animator.SetController(controller);
        // Each parameter is set both as a trigger and as a float, whatever kind the file declared
        // it to be.
        for (const auto& parameter : controller->parameters()) {
            animator.SetTrigger(parameter.name);
            animator.SetFloat(parameter.name, 1.0f);
        }
        for (int frame = 0; frame < 5; ++frame) engine.Step();
    }
    // The same bytes are tried as a template too, whether or not they loaded as a controller.
    engine::Resources::LoadTemplate("Fuzzed", error);
    engine::Resources::Clear();
    return 0;
}
