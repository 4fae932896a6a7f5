#include "platform/prefs/PreferenceCheckpointer.h"

#include <sqlite3.h>

#include <string>

#include "platform/prefs/Sqlite.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// The log is started again once commits have paused this long, or at once when it holds this
// many times the pages of a round; commits wait for that only once it has grown a little further
// (commits coming faster than the disk syncs).
constexpr auto kPause = std::chrono::milliseconds(250);
constexpr int kLimitFactor = 3;
constexpr int kWaitQuarters = 15;  // in quarters of a round: the log is then just under 512 KB

}  // namespace

PreferenceCheckpointer::PreferenceCheckpointer(sqlite::Connection& writer, const std::filesystem::path& file,
                                               int pages, int logBytesKept)
    : writer_(writer),
      own_(std::make_unique<sqlite::Connection>(file.string(), SQLITE_OPEN_READWRITE)),
      reader_(std::make_unique<sqlite::Connection>(file.string(), SQLITE_OPEN_READWRITE)),
      pages_(pages) {
    own_->Execute("PRAGMA synchronous = NORMAL");
    // The connection that starts the log again is the one that cuts it back.
    own_->Execute(("PRAGMA journal_size_limit = " + std::to_string(logBytesKept)).c_str());
    // Replaces the writer's automatic checkpoints.
    sqlite3_wal_hook(writer_.Handle(), &PreferenceCheckpointer::OnCommit, this);
    thread_ = std::thread([this] { Run(); });
}

PreferenceCheckpointer::~PreferenceCheckpointer() {
    sqlite3_wal_hook(writer_.Handle(), nullptr, nullptr);
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
    ReleaseLog();
}

void PreferenceCheckpointer::StartLog(sqlite::Connection& connection) {
    // Writing the header field back with the value it holds is the smallest commit there is.
    connection.Execute("BEGIN IMMEDIATE");
    try {
        const std::int64_t version = connection.QueryInt("PRAGMA user_version");
        connection.Execute(("PRAGMA user_version = " + std::to_string(version)).c_str());
        connection.Execute("COMMIT");
    } catch (const sqlite::Error&) {
        try {
            connection.Execute("ROLLBACK");
        } catch (const sqlite::Error&) {
            // The failed COMMIT may already have ended the transaction.
        }
        throw;
    }
}

int PreferenceCheckpointer::OnCommit(void* self, sqlite3*, const char*, int pages) {
    auto& checkpointer = *static_cast<PreferenceCheckpointer*>(self);
    checkpointer.logPages_ = pages;
    {
        std::lock_guard lock(checkpointer.mutex_);
        checkpointer.lastCommit_ = Clock::now();
    }
    checkpointer.wake_.notify_one();
    return SQLITE_OK;
}

void PreferenceCheckpointer::KeepUp() {
    const int most = kWaitQuarters * pages_ / 4;
    if (logPages_ < most) return;
    std::unique_lock lock(mutex_);
    const long seen = restarts_;
    wake_.notify_one();
    restarted_.wait(lock, [&] { return restarts_ != seen || stopping_ || logPages_ < most; });
}

void PreferenceCheckpointer::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        const int logged = logPages_;
        const bool atLimit = logged >= kLimitFactor * pages_;
        if (logged - copiedUpTo_ >= pages_ || (atLimit && copiedUpTo_ < logged)) {
            lock.unlock();
            Copy();
            lock.lock();
            continue;
        }
        const bool paused = Clock::now() - lastCommit_ >= kPause;
        if (logged > 1 && copiedUpTo_ >= logged && (paused || atLimit)) {
            lock.unlock();
            Restart();
            lock.lock();
            ++restarts_;
            restarted_.notify_all();
            continue;
        }
        if (logged > 1 && copiedUpTo_ < logged) {
            // Whatever is left gets copied once commits pause, then the log starts again.
            wake_.wait_for(lock, kPause);
            if (Clock::now() - lastCommit_ >= kPause && logPages_ == logged) {
                lock.unlock();
                Copy();
                lock.lock();
            }
            continue;
        }
        if (logged > 1) {
            wake_.wait_until(lock, lastCommit_ + kPause);
        } else {
            wake_.wait(lock);
        }
    }
    restarted_.notify_all();
}

void PreferenceCheckpointer::HoldLog() {
    try {
        reader_->Execute("BEGIN");
        reader_->QueryInt("SELECT count(*) FROM sqlite_schema");
        holding_ = true;
    } catch (const sqlite::Error&) {
        holding_ = false;
    }
}

void PreferenceCheckpointer::ReleaseLog() {
    if (!holding_) return;
    holding_ = false;
    try {
        reader_->Execute("COMMIT");
    } catch (const sqlite::Error&) {
        // A read ends even when its COMMIT reports trouble.
    }
}

void PreferenceCheckpointer::Copy() {
    {
        // Once all of the log is in the file, the next commit would start the log again itself,
        // syncing its header in the frame. A reader holding the newest commit prevents that until
        // this thread does it; it takes hold before the copy, under the gate, so no commit slips in.
        std::lock_guard gate(commitGate_);
        ReleaseLog();
        HoldLog();
    }
    // Copying (and its two syncs) never holds the writer up.
    int logged = 0, copied = 0;
    const bool done =
        sqlite3_wal_checkpoint_v2(own_->Handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied) == SQLITE_OK;
    // With commits after the copy the log cannot start again anyway, and other processes may
    // copy the rest themselves.
    if (!done || copied < logged) ReleaseLog();
    std::lock_guard lock(mutex_);
    if (done) copiedUpTo_ = copied;
}

void PreferenceCheckpointer::Restart() {
    std::lock_guard gate(commitGate_);
    ReleaseLog();
    // Nothing is left to copy, so this syncs nothing; it makes sure the next commit starts the
    // log from the beginning, and that commit is this thread's own.
    if (sqlite3_wal_checkpoint_v2(own_->Handle(), nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr) == SQLITE_OK) {
        try {
            StartLog(*own_);
            logPages_ = 1;
        } catch (const sqlite::Error&) {
            // Another process holds the lock, or the disk refused: the writer goes on appending.
        }
    }
    std::lock_guard lock(mutex_);
    copiedUpTo_ = 0;
}

}  // namespace engine
