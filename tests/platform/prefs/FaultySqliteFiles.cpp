/*
 * Implements an SQLite VFS that passes calls on to the default one and steps in at a few points:
 * opens, reads, writes, truncations, syncs and sleeps. The constructor fills the function table
 * and registers it; Open then wraps each file and notes its kind, and the file methods use that
 * note to decide whether a fault applies. The callbacks reach the test's settings through the
 * global owner, so connections opened through this layer must be closed before the object is
 * destroyed.
 */
#include "platform/prefs/FaultySqliteFiles.h"

#include <cstddef>
#include <stdexcept>

namespace engine::testing {
namespace {

// Set by the constructor and cleared by the destructor. The callbacks are plain functions and take
// their faults and counters from here.
FaultySqliteFiles* owner = nullptr;
sqlite3_vfs* real = nullptr;

// The front part of the memory SQLite allocates for a file; the real layer's own file object
// follows in the same block. The base must stay the first member, because SQLite hands back a
// sqlite3_file pointer that is cast to this type.
struct WrappedFile {
    sqlite3_file base;
    sqlite3_file* inner;
    bool database;  // a main database file (reads may fail)
    bool written;   // a database or log file (writes may fail)
};

// Rounds the size up to a multiple of 16 so that the inner file object is well aligned. A size of
// 24 gives (24 + 15) / 16 * 16 = 32.
constexpr std::size_t kInnerOffset = (sizeof(WrappedFile) + 15) / 16 * 16;

sqlite3_file* Inner(sqlite3_file* file) { return reinterpret_cast<WrappedFile*>(file)->inner; }
WrappedFile& Wrapped(sqlite3_file* file) { return *reinterpret_cast<WrappedFile*>(file); }

// Frees nothing itself: both file objects lie in memory that SQLite owns.
int Close(sqlite3_file* file) { return Inner(file)->pMethods->xClose(Inner(file)); }

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    // The fault is returned before the real file is touched. Reads of the log go through even
    // while failReads is set, since only main database files carry this mark.
    if (Wrapped(file).database && owner->failReads != SQLITE_OK) return owner->failReads;
    return Inner(file)->pMethods->xRead(Inner(file), buffer, amount, offset);
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    if (Wrapped(file).written && owner->failWrites != SQLITE_OK) return owner->failWrites;
    return Inner(file)->pMethods->xWrite(Inner(file), buffer, amount, offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    // A truncation counts as a write and shares its fault code.
    if (Wrapped(file).written && owner->failWrites != SQLITE_OK) return owner->failWrites;
    return Inner(file)->pMethods->xTruncate(Inner(file), size);
}

int Sync(sqlite3_file* file, int flags) {
    // Counted before the call is passed on, so a sync that fails in the real layer counts too.
    ++owner->syncs;
    if (std::this_thread::get_id() == owner->creator) ++owner->syncsOnCreator;
    return Inner(file)->pMethods->xSync(Inner(file), flags);
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) { return Inner(file)->pMethods->xFileSize(Inner(file), size); }
int Lock(sqlite3_file* file, int level) { return Inner(file)->pMethods->xLock(Inner(file), level); }
int Unlock(sqlite3_file* file, int level) { return Inner(file)->pMethods->xUnlock(Inner(file), level); }
int CheckReservedLock(sqlite3_file* file, int* out) {
    return Inner(file)->pMethods->xCheckReservedLock(Inner(file), out);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
    return Inner(file)->pMethods->xFileControl(Inner(file), op, arg);
}
int SectorSize(sqlite3_file* file) { return Inner(file)->pMethods->xSectorSize(Inner(file)); }
int DeviceCharacteristics(sqlite3_file* file) {
    return Inner(file)->pMethods->xDeviceCharacteristics(Inner(file));
}
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    return Inner(file)->pMethods->xShmMap(Inner(file), region, size, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return Inner(file)->pMethods->xShmLock(Inner(file), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) { Inner(file)->pMethods->xShmBarrier(Inner(file)); }
int ShmUnmap(sqlite3_file* file, int deleteFlag) { return Inner(file)->pMethods->xShmUnmap(Inner(file), deleteFlag); }

// Version 2: no memory-mapped reads, so every read comes through Read.
const sqlite3_io_methods kMethods = {2,        Close,    Read,   Write,  Truncate,   Sync,
                                     FileSize, Lock,     Unlock, CheckReservedLock,  FileControl,
                                     SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier,
                                     ShmUnmap, nullptr,  nullptr};

// Sets up both halves of the block, then applies the open faults, then lets the real layer open
// the file.
int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    WrappedFile& wrapped = Wrapped(file);
    wrapped.inner = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kInnerOffset);
    // Cleared first, so that after the real open a non-null value shows that the inner file has to
    // be closed.
    wrapped.inner->pMethods = nullptr;
    wrapped.database = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    wrapped.written = (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL)) != 0;
    // SQLite calls xClose only if pMethods is set, even after a failed open. Null therefore has to
    // stand before the early return below.
    file->pMethods = nullptr;
    if (wrapped.database && owner->failOpens != SQLITE_OK) return owner->failOpens;
    if (wrapped.database && owner->readOnly && (flags & SQLITE_OPEN_READWRITE) != 0) {
        // Create has to go along with read-write, as it makes no sense for a read-only open. Flags
        // 0x106 become 0x101. The real layer reports the mode through outFlags.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int code = real->xOpen(real, name, wrapped.inner, flags, outFlags);
    // Mirrors the inner file: SQLite will close this one exactly when the inner one needs closing,
    // whatever the result code.
    if (wrapped.inner->pMethods != nullptr) file->pMethods = &kMethods;
    return code;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) { return real->xDelete(real, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return real->xAccess(real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return real->xFullPathname(real, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return real->xDlOpen(real, name); }
void DlError(sqlite3_vfs*, int size, char* out) { real->xDlError(real, size, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return real->xDlSym(real, handle, symbol); }
void DlClose(sqlite3_vfs*, void* handle) { real->xDlClose(real, handle); }
int Randomness(sqlite3_vfs*, int size, char* out) { return real->xRandomness(real, size, out); }
// A lock wait is counted, not slept, so tests that wait for a lock take no time.
int Sleep(sqlite3_vfs*, int microseconds) {
    // Reports the full time as slept, so the caller carries on as if it had waited.
    ++owner->sleeps;
    return microseconds;
}
int CurrentTime(sqlite3_vfs*, double* out) { return real->xCurrentTime(real, out); }
int GetLastError(sqlite3_vfs*, int size, char* out) { return real->xGetLastError(real, size, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return real->xCurrentTimeInt64(real, out); }

}  // namespace

FaultySqliteFiles::FaultySqliteFiles() : real_(sqlite3_vfs_find(nullptr)), vfs_{} {
    // Thrown before owner is changed. The destructor does not run for an object whose constructor
    // threw, so the first layer stays in force.
    if (owner != nullptr) throw std::logic_error("only one FaultySqliteFiles at a time");
    owner = this;
    real = real_;
    // Version 2 of the table includes xCurrentTimeInt64. The members of later versions stay null
    // from the initializer.
    vfs_.iVersion = 2;
    // SQLite allocates this many bytes for each file: the wrapper, padded, plus what the real
    // layer asks for.
    vfs_.szOsFile = static_cast<int>(kInnerOffset) + real_->szOsFile;
    vfs_.mxPathname = real_->mxPathname;
    vfs_.zName = "faulty";
    vfs_.xOpen = Open;
    vfs_.xDelete = Delete;
    vfs_.xAccess = Access;
    vfs_.xFullPathname = FullPathname;
    vfs_.xDlOpen = DlOpen;
    vfs_.xDlError = DlError;
    vfs_.xDlSym = DlSym;
    vfs_.xDlClose = DlClose;
    vfs_.xRandomness = Randomness;
    vfs_.xSleep = Sleep;
    vfs_.xCurrentTime = CurrentTime;
    vfs_.xGetLastError = GetLastError;
    vfs_.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 1 makes this the default, used by any open that names no VFS. SQLite keeps the pointer,
    // so vfs_ must not move while registered.
    sqlite3_vfs_register(&vfs_, 1);
}

FaultySqliteFiles::~FaultySqliteFiles() {
    sqlite3_vfs_unregister(&vfs_);
    // Registering the real layer again makes it the default explicitly, instead of leaving SQLite
    // to pick one.
    sqlite3_vfs_register(real_, 1);
    owner = nullptr;
}

}  // namespace engine::testing
