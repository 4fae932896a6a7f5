// Scene files: any bytes load as a scene or fail with one SceneError, and a loaded scene runs.
#include "FuzzSupport.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fuzzing::WriteScratch("scene.json", data, size);
    engine::Engine engine(1);
    try {
        engine::LoadSceneFile(engine, file);
    } catch (const engine::SceneError&) {
        return 0;  // the one way a bad file may fail
    }
    for (int frame = 0; frame < 3; ++frame) engine.Step();
    return 0;
}
