#pragma once
// Thin RAII layer over the SQLite C API: one connection, prepared statements, errors as exceptions.
// Internal to the preference store; game code never sees it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::sqlite {

class Error : public std::runtime_error {
public:
    Error(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int Code() const { return code_; }
    // Another process holds a lock: the file is fine, only unavailable right now.
    bool IsBusy() const;
    // The file is not a database, or its content is damaged. Every other error (a full disk, a
    // refused permission, an I/O error, a lock) leaves the file as good as it was.
    bool IsDamage() const;

private:
    int code_;
};

class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(Statement&&) = delete;

    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, double value);
    Statement& Bind(int index, std::string_view text);

    // Runs to the next row; false when done. Throws on error.
    bool Step();
    // Runs a statement that yields no rows, then resets it for reuse.
    void Run();
    void Reset();

    int ColumnType(int column) const;
    std::int64_t ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnText(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

class Connection {
public:
    // flags are SQLITE_OPEN_* values; with SQLITE_OPEN_URI, `file` is a "file:" URI.
    Connection(const std::string& file, int flags);
    ~Connection();
    Connection(Connection&&) = delete;

    void Execute(const char* sql);
    std::unique_ptr<Statement> Prepare(std::string_view sql);
    // Runs a query yielding one integer, e.g. a pragma.
    std::int64_t QueryInt(const char* sql);
    bool IsReadOnly() const;
    // How long a statement waits for another process's lock before failing as busy.
    void SetBusyTimeout(int milliseconds);
    // For the parts of the C API this layer does not wrap (the log hook, checkpoints).
    sqlite3* Handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace engine::sqlite
