#pragma once
// The SQLite file behind a preference store: checking it on open, reading it, committing changes.

#include "platform/prefs/PreferenceValue.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

namespace sqlite {
class Connection;
class Statement;
}  // namespace sqlite

using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;
// A value to write under a key, or nullopt to delete the key.
using PreferenceChanges = std::map<std::string, std::optional<PreferenceValue>, std::less<>>;

class PreferenceDatabase {
public:
    // Opens the file (creating it when `create` is set), checks its integrity and schema, gives an
    // empty file the schema, and reads every entry into `entries`. Throws sqlite::Error or
    // std::runtime_error whose message says what is wrong with the file.
    static std::unique_ptr<PreferenceDatabase> Open(const std::filesystem::path& file, bool create,
                                                    PreferenceMap& entries);
    ~PreferenceDatabase();

    // The file could be opened for reading only: commits would fail.
    bool IsReadOnly() const;

    // Applies everything in one durable transaction: first clears the table when `deleteAll` is set.
    // Throws on failure, after rolling back, so the file keeps its previous content.
    void Commit(bool deleteAll, const PreferenceChanges& changes);

private:
    explicit PreferenceDatabase(std::unique_ptr<sqlite::Connection> connection);
    void PrepareStatements();

    std::unique_ptr<sqlite::Connection> connection_;
    std::unique_ptr<sqlite::Statement> upsert_;
    std::unique_ptr<sqlite::Statement> erase_;
    std::unique_ptr<sqlite::Statement> eraseAll_;
};

}  // namespace engine
