#pragma once
// Puts a file layer under SQLite, for the life of the object, that fails the way real disks and
// folders do: a full disk, I/O errors, a file that may only be read, a refused open. It also counts
// disk syncs and lock waits. It wraps the default layer and becomes the default itself, so the code
// under test needs no seam.

#include <sqlite3.h>

#include <atomic>
#include <thread>

namespace engine::testing {

class FaultySqliteFiles {
public:
    FaultySqliteFiles();
    ~FaultySqliteFiles();
    FaultySqliteFiles(const FaultySqliteFiles&) = delete;
    FaultySqliteFiles& operator=(const FaultySqliteFiles&) = delete;

    // Each is an SQLite result code to fail with, or SQLITE_OK for no fault.
    // (Atomic: the store's checkpointer thread goes through this layer too.)
    std::atomic<int> failWrites = SQLITE_OK;  // writes and truncations of database and log files
    std::atomic<int> failReads = SQLITE_OK;   // reads of database files
    std::atomic<int> failOpens = SQLITE_OK;   // opening a database file
    // Database files open for reading only, as for a file without write permission.
    std::atomic<bool> readOnly = false;

    std::atomic<int> syncs = 0;          // disk syncs since the last Reset
    std::atomic<int> syncsOnCreator = 0;  // of those, the ones made on the thread that made this layer
    std::atomic<int> sleeps = 0;         // waits for another connection's lock since the last Reset
    void ResetCounts() { syncs = syncsOnCreator = sleeps = 0; }
    const std::thread::id creator = std::this_thread::get_id();

private:
    sqlite3_vfs* real_;
    sqlite3_vfs vfs_;
};

}  // namespace engine::testing
