#include "platform/prefs/PreferenceDatabase.h"

#include "platform/core/PrintableText.h"
#include "platform/prefs/PreferenceCheckpointer.h"
#include "platform/prefs/Sqlite.h"

#include <sqlite3.h>

#include <cctype>
#include <mutex>
#include <limits>
#include <stdexcept>

namespace engine {

namespace {

constexpr std::int64_t kSchemaVersion = 1;

// `value` has no declared type, so SQLite keeps each value in the storage class it was bound with.
// The file must hold this table exactly as written here, and nothing else: a trigger, a constraint
// or another key type could refuse the writes the store makes.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
constexpr const char* kKeyIndex = "sqlite_autoindex_prefs_1";

const std::string kCreateSchema = std::string("BEGIN;") + kCreateTable + ";PRAGMA user_version = " +
                                  std::to_string(kSchemaVersion) + ";COMMIT;";

// Commits made during a frame never wait for another process's lock; a final save may.
constexpr int kOpenWaitMs = 200;
constexpr int kFinalSaveWaitMs = 2000;

// The write-ahead log is copied back into the file (off the main thread) once it holds this many
// pages, and cut back to this size when it starts again, so a store on a small volume does not
// fill it with log.
constexpr int kCheckpointPages = 32;
constexpr int kLogBytesKept = 131072;
const std::string kJournalSizeLimit = "PRAGMA journal_size_limit = " + std::to_string(kLogBytesKept);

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
    // The full check: the file is a few KB, and a quick check misses damage that makes every later
    // commit fail.
    auto check = connection.Prepare("PRAGMA integrity_check(1)");
    if (check->Step() && check->ColumnText(0) != "ok") {
        throw DamagedPreferenceFile("integrity check failed: " + check->ColumnText(0));
    }
}

void CheckSchema(sqlite::Connection& connection) {
    const std::int64_t version = connection.QueryInt("PRAGMA user_version");
    if (version != kSchemaVersion) {
        throw DamagedPreferenceFile("not a preference file of this version (schema version " +
                                    std::to_string(version) + ", expected " + std::to_string(kSchemaVersion) + ")");
    }
    auto objects = connection.Prepare("SELECT type, name, sql FROM sqlite_schema ORDER BY name");
    bool table = false;
    while (objects->Step()) {
        const std::string type = objects->ColumnText(0), name = objects->ColumnText(1);
        if (type == "table" && name == "prefs" && objects->ColumnText(2) == kCreateTable) {
            table = true;
        } else if (!(type == "index" && name == kKeyIndex)) {
            throw DamagedPreferenceFile("wrong schema: expected table prefs(key PRIMARY KEY, kind, value) only, "
                                        "found " + type + " \"" + name + "\"");
        }
    }
    if (!table) {
        throw DamagedPreferenceFile("wrong schema: expected table prefs(key PRIMARY KEY, kind, value) as " +
                                    std::string(kCreateTable));
    }
}

[[noreturn]] void ThrowBadRow(const std::string& key, const std::string& problem) {
    throw DamagedPreferenceFile("entry \"" + Printable(key) + "\" " + problem);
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

// "file:" URI for a path: every byte outside the unreserved set is percent-encoded.
std::string FileUri(const std::filesystem::path& file) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : std::filesystem::absolute(file).string()) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += c;
        } else {
            uri += '%';
            uri += hex[byte >> 4];
            uri += hex[byte & 15];
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

std::unique_ptr<PreferenceDatabase> PreferenceDatabase::Open(const std::filesystem::path& file, bool create,
                                                             PreferenceMap& entries, bool waitForLock) {
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    auto connection = std::make_unique<sqlite::Connection>(file.string(), flags);
    // A second process (the command line tool) may be committing at the same moment.
    connection->SetBusyTimeout(waitForLock ? kOpenWaitMs : 0);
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
    // WAL with normal sync: a commit survives the process being killed at any moment; only a
    // power cut can take back the last commits. A commit then costs no disk sync in the frame: the
    // syncs of copying the log back into the file happen on the checkpointer's thread.
    connection->Execute("PRAGMA journal_mode = WAL");
    connection->Execute("PRAGMA synchronous = NORMAL");
    connection->Execute(kJournalSizeLimit.c_str());
    if (empty) {
        connection->Execute(kCreateSchema.c_str());
    }
    auto database = std::unique_ptr<PreferenceDatabase>(new PreferenceDatabase(std::move(connection)));
    database->StartCheckpointer(file);
    database->PrepareStatements();
    database->connection_->SetBusyTimeout(0);
    return database;
}

void PreferenceDatabase::ReadOnly(const std::filesystem::path& file, PreferenceMap& entries) {
    const auto read = [&](const std::string& name, int flags) {
        sqlite::Connection connection(name, SQLITE_OPEN_READONLY | flags);
        CheckIntegrity(connection);
        if (connection.QueryInt("SELECT count(*) FROM sqlite_schema") != 0) {
            CheckSchema(connection);
            ReadEntries(connection, entries);
        }
    };
    try {
        read(file.string(), 0);
    } catch (const sqlite::Error& error) {
        if (error.IsDamage()) {
            throw;
        }
        // Without locks, for a folder where the lock file cannot be made; the log is not read then.
        entries.clear();
        read(FileUri(file), SQLITE_OPEN_URI);
    }
}

PreferenceDatabase::PreferenceDatabase(std::unique_ptr<sqlite::Connection> connection)
    : connection_(std::move(connection)) {}

// Statements are finalised before the connection closes.
PreferenceDatabase::~PreferenceDatabase() {
    checkpointer_.reset();
    upsert_.reset();
    erase_.reset();
    eraseAll_.reset();
}

void PreferenceDatabase::StartCheckpointer(const std::filesystem::path& file) {
    try {
        // The log's first header is synced here, at open, rather than in the first frame that commits.
        PreferenceCheckpointer::StartLog(*connection_);
    } catch (const sqlite::Error&) {
        // A lock or a refused write now: the first commit meets it again and reports it.
    }
    try {
        checkpointer_ = std::make_unique<PreferenceCheckpointer>(*connection_, file, kCheckpointPages, kLogBytesKept);
    } catch (const sqlite::Error&) {
        // No second connection: the log is copied back by the commits themselves.
        connection_->Execute(("PRAGMA wal_autocheckpoint = " + std::to_string(kCheckpointPages)).c_str());
    }
}

void PreferenceDatabase::PrepareStatements() {
    upsert_ = connection_->Prepare(
        "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    erase_ = connection_->Prepare("DELETE FROM prefs WHERE key = ?1");
    eraseAll_ = connection_->Prepare("DELETE FROM prefs");
}

bool PreferenceDatabase::IsReadOnly() const { return connection_->IsReadOnly(); }

void PreferenceDatabase::Commit(bool deleteAll, const PreferenceChanges& changes, bool waitForLock) {
    if (upsert_ == nullptr) {
        throw std::runtime_error("the file is open for reading only");
    }
    if (!checkpointer_) {
        CommitLocked(deleteAll, changes, waitForLock);
        return;
    }
    {
        std::lock_guard gate(checkpointer_->commitGate());
        CommitLocked(deleteAll, changes, waitForLock);
    }
    checkpointer_->KeepUp();
}

void PreferenceDatabase::CommitLocked(bool deleteAll, const PreferenceChanges& changes, bool waitForLock) {
    connection_->SetBusyTimeout(waitForLock ? kFinalSaveWaitMs : 0);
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
