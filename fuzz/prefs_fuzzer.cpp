// Preference files: any bytes as the file behind `sim --prefs` and `prefs list`, never a crash,
// and a store that opened its file keeps what it saves.
#include <filesystem>
#include <sstream>

#include "FuzzSupport.h"
#include "platform/prefs/PreferenceStore.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fuzzing::WriteScratch("prefs.db", data, size);
    for (const char* leftover : {"-wal", "-shm", "-journal"}) std::filesystem::remove(file.string() + leftover);
    fuzzing::RunQuietly({"sim", "--scene", fuzzing::EmptyScene().string(), "--prefs", file.string(), "--frames", "1"});
    fuzzing::RunQuietly({"prefs", "--prefs", file.string(), "list"});
    // A file the store cannot use (one from a newer SQLite, say) is kept as it is and the change
    // is reported as not saved; only a change the command said it saved must be there to read.
    const int saved = fuzzing::RunQuietly({"prefs", "--prefs", file.string(), "set", "TotalCoins", "25"});
    std::ostringstream diagnostics;
    if (saved == 0 && engine::PreferenceStore::Open(file, diagnostics)->GetInt("TotalCoins") != 25) __builtin_trap();
    // Files set aside pile up otherwise.
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        if (entry.path().filename().string().starts_with("prefs.db.damaged-")) std::filesystem::remove(entry.path());
    }
    return 0;
}
