#pragma once
// The engine's persistent preference store: 32-bit ints, 32-bit floats and strings by case-sensitive key.
//
// Reads and writes go to memory at once. Changes are committed to the SQLite file in one durable
// transaction by CommitFrame (called by the engine at the end of every frame) or Flush, so a value
// written during a frame survives a crash after that frame. Main thread only.

#include "platform/prefs/PreferenceDatabase.h"
#include "platform/prefs/PreferenceValue.h"

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PreferenceStore {
public:
    struct Entry {
        std::string key;
        PreferenceKind kind;
        PreferenceValue value;
        bool operator==(const Entry&) const = default;
    };

    // $XDG_DATA_HOME/stillshot/prefs.db, or ~/.local/share/stillshot/prefs.db when XDG_DATA_HOME is
    // unset, empty or relative.
    static std::filesystem::path DefaultPath();

    // Opens or creates the file (and its folders). Never fails: a damaged file is moved aside under a
    // new name and the store starts empty; when no file can be used the store keeps values in memory
    // only. Either case writes one line to `diagnostics`, which must outlive the store (later commit
    // failures are reported there too).
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file,
                                                 std::ostream& diagnostics = std::cerr);
    // A store that is never saved, for tests and headless runs.
    static std::unique_ptr<PreferenceStore> InMemory();

    // Commits what is still pending.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A key that is absent or holds another kind of value reads as the default.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    // The value of whatever kind, or nullopt when absent.
    std::optional<PreferenceValue> Value(std::string_view key) const;
    // Every entry, sorted by key.
    std::vector<Entry> Entries() const;

    // Each replaces the key's value (of whatever kind) for all later reads.
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits the changes made since the last commit, if any. False when the commit failed; the
    // changes then stay pending and the next call tries again.
    bool CommitFrame();
    bool Flush();

    bool HasPendingChanges() const;
    // False for in-memory stores, including an Open that fell back to memory.
    bool IsPersistent() const;
    // The file behind the store; empty when in memory.
    const std::filesystem::path& File() const;

private:
    PreferenceStore(std::filesystem::path file, std::unique_ptr<PreferenceDatabase> database, PreferenceMap values,
                    std::ostream* diagnostics);
    void Set(std::string_view key, PreferenceValue value);
    template <typename T>
    const T* Find(std::string_view key) const;

    std::filesystem::path file_;
    std::unique_ptr<PreferenceDatabase> database_;
    std::ostream* diagnostics_;
    PreferenceMap values_;
    PreferenceChanges pending_;
    bool pendingDeleteAll_ = false;
    bool reportedCommitFailure_ = false;
};

}  // namespace engine
