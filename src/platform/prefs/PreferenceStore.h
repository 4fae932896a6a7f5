#pragma once
// The engine's persistent preference store: 32-bit ints, 32-bit floats and strings by case-sensitive key.
//
// Reads and writes go to memory at once. Changes are committed to the SQLite file in one
// transaction by CommitFrame (called by the engine at the end of every frame) or Flush, so a value
// written during a frame survives the process being killed after that frame. Main thread only.
//
// Only a damaged file (not a database, malformed, another schema, an unreadable entry) is ever
// moved aside. Any other trouble (a full disk, a lock, a refused permission, an I/O error) leaves
// the file alone: the store runs from memory, keeps its changes pending and tries again.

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
    // new name and the store starts empty; a file that cannot be used now is left alone and the
    // store runs from memory (with the file's values when it can at least be read) and tries again
    // at later commits; a path that is not a regular file is refused and the store stays in memory.
    // Each case writes one line to `diagnostics`, which must outlive the store (later commit
    // failures are reported there too).
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file,
                                                 std::ostream& diagnostics = std::cerr);
    // Why `file` cannot be a preference file ("a directory", "a FIFO", ...) when it exists and is
    // not a regular file (after following links); nullopt otherwise.
    static std::optional<std::string> NotARegularFile(const std::filesystem::path& file);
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

    // Commits the changes made since the last commit, if any, without ever waiting for another
    // process's lock. False when they are not saved; they then stay pending and later calls try
    // again (a store running from memory tries to open its file again now and then).
    bool CommitFrame();
    // The same for a final save, which may wait a moment for a lock. False when changes to a file
    // remain unsaved: a program about to exit should say so.
    bool Flush();

    bool HasPendingChanges() const;
    // False for in-memory stores, including an Open that fell back to memory.
    bool IsPersistent() const;
    // The values came from the file as it was found (false when it was set aside, or could not be
    // read and the store started from defaults).
    bool HasSavedValues() const;
    // The file behind the store; empty for InMemory().
    const std::filesystem::path& File() const;

private:
    PreferenceStore(std::filesystem::path file, std::ostream* diagnostics);
    void Set(std::string_view key, PreferenceValue value);
    template <typename T>
    const T* Find(std::string_view key) const;

    // Opening the file, at start-up or again later. True when the store is persistent after it.
    bool Attach(bool startingUp);
    void Adopt(std::unique_ptr<PreferenceDatabase> database, PreferenceMap fileValues);
    void RunFromMemory(const std::string& why, bool startingUp);
    // Moves the damaged file aside and writes what is in memory to a new one.
    void ReplaceDamagedFile(const std::string& damage, bool startingUp);
    bool Commit(bool final);
    void ReportCommitFailure(const std::string& why);
    void Report(const std::string& text) const;

    std::filesystem::path file_;
    std::unique_ptr<PreferenceDatabase> database_;
    std::ostream* diagnostics_;
    PreferenceMap values_;
    PreferenceChanges pending_;
    bool pendingDeleteAll_ = false;
    bool reportedCommitFailure_ = false;
    bool refused_ = false;  // the path is not one the store may use; memory only
    bool savedValues_ = false;
    int attachCountdown_ = 0;  // commits to let pass before trying to open the file again
};

}  // namespace engine
