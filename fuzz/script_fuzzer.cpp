// Simulator scripts: any bytes are run or refused by `sim`, never a crash.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto script = fuzzing::WriteScratch("script.json", data, size);
    fuzzing::RunQuietly({"sim", "--scene", fuzzing::EmptyScene().string(), "--script", script.string(), "--frames",
                         "20"});
    return 0;
}
