#pragma once
// Process-wide access to the running game's preference store.
//
// The engine installs its store with SetCurrent; until it does (or after SetCurrent(nullptr)), calls
// go to an in-memory store created on first use, so they never fail.

#include "platform/prefs/PreferenceStore.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    Prefs() = delete;

    // Never null.
    static PreferenceStore* Current();
    // Does not take ownership; the store must outlive its use here, or be replaced first.
    static void SetCurrent(PreferenceStore* store);

    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static void SetInt(std::string_view key, std::int32_t value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Commits pending changes now.
    static void Save();
};

}  // namespace engine
