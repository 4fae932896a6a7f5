#pragma once
// The SQLite file behind a preference store: checking it on open, reading it, committing changes.

#include "platform/prefs/PreferenceValue.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

namespace sqlite {
class Connection;
class Statement;
}  // namespace sqlite

class PreferenceCheckpointer;

using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;
// A value to write under a key, or nullopt to delete the key.
using PreferenceChanges = std::map<std::string, std::optional<PreferenceValue>, std::less<>>;

// The file is not a preference file this store can use as it is: a failed integrity check, another
// schema, an entry that cannot be read. Only this, and SQLite's own "not a database" and
// "malformed" errors, count as damage.
class DamagedPreferenceFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PreferenceDatabase {
public:
    // Opens the file (creating it when `create` is set), checks its integrity and schema, gives an
    // empty file the schema, and reads every entry into `entries`. With `waitForLock` it waits a
    // moment for another process's lock (at start-up); without, it fails as busy at once. Throws
    // DamagedPreferenceFile, or sqlite::Error whose message says what went wrong.
    static std::unique_ptr<PreferenceDatabase> Open(const std::filesystem::path& file, bool create,
                                                    PreferenceMap& entries, bool waitForLock = true);
    // Reads the entries of a file that cannot be opened for writing (a read-only folder, say),
    // without taking locks or touching anything. Throws like Open.
    static void ReadOnly(const std::filesystem::path& file, PreferenceMap& entries);
    ~PreferenceDatabase();

    // The file could be opened for reading only: commits would fail.
    bool IsReadOnly() const;

    // Applies everything in one transaction: first clears the table when `deleteAll` is set. Fails
    // at once as busy when another process holds the lock, unless `waitForLock` (a final save) lets
    // it wait a moment. Throws on failure, after rolling back, so the file keeps its previous content.
    void Commit(bool deleteAll, const PreferenceChanges& changes, bool waitForLock = false);

private:
    explicit PreferenceDatabase(std::unique_ptr<sqlite::Connection> connection);
    void StartCheckpointer(const std::filesystem::path& file);
    void PrepareStatements();
    void CommitLocked(bool deleteAll, const PreferenceChanges& changes, bool waitForLock);

    std::unique_ptr<sqlite::Connection> connection_;
    std::unique_ptr<PreferenceCheckpointer> checkpointer_;  // with a connection open for writing
    std::unique_ptr<sqlite::Statement> upsert_;
    std::unique_ptr<sqlite::Statement> erase_;
    std::unique_ptr<sqlite::Statement> eraseAll_;
};

}  // namespace engine
