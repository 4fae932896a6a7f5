#pragma once
// Puts a file layer under SQLite, for the life of the object, that fails the way real disks and
// folders do: a full disk, I/O errors, a file that may only be read, a refused open. It also counts
// disk syncs and lock waits. It wraps the default layer and becomes the default itself, so the code
// under test needs no seam.

#include <sqlite3.h>

namespace engine::testing {

class FaultySqliteFiles {
public:
    FaultySqliteFiles();
    ~FaultySqliteFiles();
    FaultySqliteFiles(const FaultySqliteFiles&) = delete;
    FaultySqliteFiles& operator=(const FaultySqliteFiles&) = delete;

    // Each is an SQLite result code to fail with, or SQLITE_OK for no fault.
    int failWrites = SQLITE_OK;  // writes and truncations of database and log files
    int failReads = SQLITE_OK;   // reads of database files
    int failOpens = SQLITE_OK;   // opening a database file
    // Database files open for reading only, as for a file without write permission.
    bool readOnly = false;

    int syncs = 0;   // disk syncs since the last Reset
    int sleeps = 0;  // waits for another connection's lock since the last Reset
    void ResetCounts() { syncs = sleeps = 0; }

private:
    sqlite3_vfs* real_;
    sqlite3_vfs vfs_;
};

}  // namespace engine::testing
