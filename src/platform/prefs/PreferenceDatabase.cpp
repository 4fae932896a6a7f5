#include "platform/prefs/PreferenceDatabase.h"

#include "platform/prefs/Sqlite.h"

#include <sqlite3.h>

#include <limits>
#include <stdexcept>

namespace engine {

namespace {

constexpr std::int64_t kSchemaVersion = 1;

// `value` has no declared type, so SQLite keeps each value in the storage class it was bound with.
const std::string kCreateSchema =
    "BEGIN;"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
    "PRAGMA user_version = " +
    std::to_string(kSchemaVersion) +
    ";"
    "COMMIT;";

// Kind numbers as stored on disk; independent of the enum's order.
constexpr std::int64_t kStoredInt = 1;
constexpr std::int64_t kStoredFloat = 2;
constexpr std::int64_t kStoredString = 3;

std::int64_t StoredKind(const PreferenceValue& value) {
    switch (KindOf(value)) {
        case PreferenceKind::Int:
            return kStoredInt;
        case PreferenceKind::Float:
            return kStoredFloat;
        case PreferenceKind::String:
            return kStoredString;
    }
    return 0;
}

void CheckIntegrity(sqlite::Connection& connection) {
    auto check = connection.Prepare("PRAGMA quick_check(1)");
    if (check->Step() && check->ColumnText(0) != "ok") {
        throw std::runtime_error("integrity check failed: " + check->ColumnText(0));
    }
}

void CheckSchema(sqlite::Connection& connection) {
    const std::int64_t version = connection.QueryInt("PRAGMA user_version");
    if (version != kSchemaVersion) {
        throw std::runtime_error("not a preference file of this version (schema version " + std::to_string(version) +
                                 ", expected " + std::to_string(kSchemaVersion) + ")");
    }
    const char* expected[] = {"key", "kind", "value"};
    auto columns = connection.Prepare("SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid");
    std::size_t count = 0;
    bool keyIsPrimary = false;
    for (; columns->Step(); ++count) {
        if (count >= std::size(expected) || columns->ColumnText(0) != expected[count]) {
            count = std::size(expected) + 1;
            break;
        }
        keyIsPrimary = keyIsPrimary || (count == 0 && columns->ColumnInt(1) == 1);
    }
    if (count != std::size(expected) || !keyIsPrimary) {
        throw std::runtime_error("wrong schema: expected table prefs(key PRIMARY KEY, kind, value)");
    }
}

[[noreturn]] void ThrowBadRow(const std::string& key, const std::string& problem) {
    throw std::runtime_error("entry \"" + key + "\" " + problem);
}

PreferenceValue ReadValue(const sqlite::Statement& row, const std::string& key) {
    const std::int64_t kind = row.ColumnInt(1);
    const int type = row.ColumnType(2);
    if (kind == kStoredInt && type == SQLITE_INTEGER) {
        const std::int64_t value = row.ColumnInt(2);
        if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
            ThrowBadRow(key, "holds an integer outside the 32-bit range");
        }
        return static_cast<std::int32_t>(value);
    }
    if (kind == kStoredFloat && type == SQLITE_FLOAT) {
        return static_cast<float>(row.ColumnDouble(2));
    }
    if (kind == kStoredFloat && type == SQLITE_NULL) {
        // SQLite stores a bound NaN as NULL.
        return std::numeric_limits<float>::quiet_NaN();
    }
    if (kind == kStoredString && type == SQLITE_TEXT) {
        return row.ColumnText(2);
    }
    ThrowBadRow(key, "has kind " + std::to_string(kind) + " and a value of SQLite type " + std::to_string(type));
}

void ReadEntries(sqlite::Connection& connection, PreferenceMap& entries) {
    auto rows = connection.Prepare("SELECT key, kind, value FROM prefs");
    while (rows->Step()) {
        std::string key = rows->ColumnText(0);
        PreferenceValue value = ReadValue(*rows, key);
        entries.insert_or_assign(std::move(key), std::move(value));
    }
}

}  // namespace

std::unique_ptr<PreferenceDatabase> PreferenceDatabase::Open(const std::filesystem::path& file, bool create,
                                                             PreferenceMap& entries) {
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    auto connection = std::make_unique<sqlite::Connection>(file, flags);
    // A second process (the command line tool) may be committing at the same moment.
    connection->Execute("PRAGMA busy_timeout = 200");
    // Checks first, changes after: a rejected file is left exactly as it was found.
    CheckIntegrity(*connection);
    const bool empty = connection->QueryInt("SELECT count(*) FROM sqlite_schema") == 0 &&
                       connection->QueryInt("PRAGMA user_version") == 0;
    if (!empty) {
        CheckSchema(*connection);
        ReadEntries(*connection, entries);
    }
    if (connection->IsReadOnly()) {
        return std::unique_ptr<PreferenceDatabase>(new PreferenceDatabase(std::move(connection)));
    }
    // WAL with full sync: every commit is durable once it returns, at the cost of one fsync.
    connection->Execute("PRAGMA journal_mode = WAL");
    connection->Execute("PRAGMA synchronous = FULL");
    if (empty) {
        connection->Execute(kCreateSchema.c_str());
    }
    auto database = std::unique_ptr<PreferenceDatabase>(new PreferenceDatabase(std::move(connection)));
    database->PrepareStatements();
    return database;
}

PreferenceDatabase::PreferenceDatabase(std::unique_ptr<sqlite::Connection> connection)
    : connection_(std::move(connection)) {}

// Statements are finalised before the connection closes.
PreferenceDatabase::~PreferenceDatabase() {
    upsert_.reset();
    erase_.reset();
    eraseAll_.reset();
}

void PreferenceDatabase::PrepareStatements() {
    upsert_ = connection_->Prepare(
        "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    erase_ = connection_->Prepare("DELETE FROM prefs WHERE key = ?1");
    eraseAll_ = connection_->Prepare("DELETE FROM prefs");
}

bool PreferenceDatabase::IsReadOnly() const { return connection_->IsReadOnly(); }

void PreferenceDatabase::Commit(bool deleteAll, const PreferenceChanges& changes) {
    if (upsert_ == nullptr) {
        throw std::runtime_error("the file is open for reading only");
    }
    connection_->Execute("BEGIN IMMEDIATE");
    try {
        if (deleteAll) {
            eraseAll_->Run();
        }
        for (const auto& [key, value] : changes) {
            if (!value) {
                erase_->Bind(1, key).Run();
                continue;
            }
            upsert_->Bind(1, key).Bind(2, StoredKind(*value));
            std::visit(
                [this](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, std::string>) {
                        upsert_->Bind(3, std::string_view(v));
                    } else if constexpr (std::is_same_v<T, float>) {
                        upsert_->Bind(3, static_cast<double>(v));
                    } else {
                        upsert_->Bind(3, static_cast<std::int64_t>(v));
                    }
                },
                *value);
            upsert_->Run();
        }
        connection_->Execute("COMMIT");
    } catch (...) {
        upsert_->Reset();
        erase_->Reset();
        eraseAll_->Reset();
        try {
            connection_->Execute("ROLLBACK");
        } catch (const sqlite::Error&) {
            // The failed COMMIT may already have ended the transaction.
        }
        throw;
    }
}

}  // namespace engine
