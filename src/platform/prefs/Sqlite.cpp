/*
 * Wraps SQLite handles so that a failing call surfaces as an Error holding the result code and
 * SQLite's message. A Connection owns the database handle, and the statements prepared from it
 * borrow that handle, so they must be used while the connection is open. Values are bound first,
 * Step then moves from row to row, the column readers look at the current row, and Reset clears
 * the bindings for the next use.
 */
#include "platform/prefs/Sqlite.h"

#include <sqlite3.h>

namespace engine::sqlite {

namespace {

// sqlite3_errmsg describes the most recent call on the handle, so this must run before any other
// call on it. Without a handle only the generic text for the code is available.
[[noreturn]] void Throw(sqlite3* db, int code) {
    throw Error(code, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code));
}

void Check(sqlite3* db, int code) {
    if (code != SQLITE_OK) {
        Throw(db, code);
    }
}

}  // namespace

bool Error::IsBusy() const {
    // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517 = 2 * 256
    // + 5, which masks to 5, SQLITE_BUSY.
    const int primary = code_ & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool Error::IsDamage() const {
    const int primary = code_ & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    Check(db_, sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr));
}

Statement::~Statement() { sqlite3_finalize(statement_); }

Statement& Statement::Bind(int index, std::int64_t value) {
    Check(db_, sqlite3_bind_int64(statement_, index, value));
    return *this;
}

Statement& Statement::Bind(int index, double value) {
    Check(db_, sqlite3_bind_double(statement_, index, value));
    return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
    Check(db_, sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}

bool Statement::Step() {
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) {
        return true;
    }
    if (code == SQLITE_DONE) {
        return false;
    }
    sqlite3_reset(statement_);
    Throw(db_, code);
}

void Statement::Run() {
    while (Step()) {
    }
    Reset();
}

void Statement::Reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

int Statement::ColumnType(int column) const { return sqlite3_column_type(statement_, column); }

std::int64_t Statement::ColumnInt(int column) const { return sqlite3_column_int64(statement_, column); }

double Statement::ColumnDouble(int column) const { return sqlite3_column_double(statement_, column); }

std::string Statement::ColumnText(int column) const {
    // The text is fetched before its size because the call may convert the value to UTF-8, which
    // changes the byte count. SQL NULL becomes an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

Connection::Connection(const std::string& file, int flags) {
    const int code = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
    if (code != SQLITE_OK) {
        Error error(code, db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
        // A failed open can still yield a handle, and the destructor does not run when a
        // constructor throws, so it is closed here, after the error has copied its message.
        sqlite3_close_v2(db_);
        throw error;
    }
    sqlite3_extended_result_codes(db_, 1);
}

Connection::~Connection() { sqlite3_close_v2(db_); }

void Connection::Execute(const char* sql) {
    char* message = nullptr;
    const int code = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (code != SQLITE_OK) {
        Error error(code, message != nullptr ? message : sqlite3_errstr(code));
        sqlite3_free(message);
        throw error;
    }
}

std::unique_ptr<Statement> Connection::Prepare(std::string_view sql) { return std::make_unique<Statement>(db_, sql); }

std::int64_t Connection::QueryInt(const char* sql) {
    Statement statement(db_, sql);
    return statement.Step() ? statement.ColumnInt(0) : 0;
}

bool Connection::IsReadOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

void Connection::SetBusyTimeout(int milliseconds) { Check(db_, sqlite3_busy_timeout(db_, milliseconds)); }

}  // namespace engine::sqlite
