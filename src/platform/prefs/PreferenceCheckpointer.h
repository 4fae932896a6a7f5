#pragma once
// Copies a preference file's write-ahead log back into the file on a thread of its own, so that
// the frames that commit never wait for a disk sync.
//
// A round of the log costs three syncs: of the log before it is copied, of the file after, and of
// the log's header when a commit starts the log again from the beginning. This thread does all
// three. It copies the log whenever it holds enough new pages; once all of it is copied, a reader
// of its own keeps any commit from starting the log again. It starts the log again itself (one small commit of its own,
// which syncs the header) once commits pause, or when the log reaches its limit. Only a commit
// that arrives during that one small commit waits for it.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

struct sqlite3;

namespace engine {

namespace sqlite {
class Connection;
}

class PreferenceCheckpointer {
public:
    // Watches the commits of `writer` (whose own automatic checkpoints it turns off) and copies
    // the log of `file`, through connections of its own, each time it holds `pages` new pages; a
    // log started again is cut back to `logBytesKept`.
    PreferenceCheckpointer(sqlite::Connection& writer, const std::filesystem::path& file, int pages,
                           int logBytesKept);
    // Finishes the round under way, if any.
    ~PreferenceCheckpointer();
    PreferenceCheckpointer(const PreferenceCheckpointer&) = delete;
    PreferenceCheckpointer& operator=(const PreferenceCheckpointer&) = delete;

    // Held by the writer around each commit, and by this thread while it starts the log again.
    std::mutex& commitGate() { return commitGate_; }
    // Called by the writer after a commit, outside the gate: once the log is at its limit (commits
    // coming faster than the disk takes them), waits until it has been started again.
    void KeepUp();
    // Starts the log from the beginning on the calling thread (at open, where waiting is fine), so
    // that the first frame's commit does not sync its header. Throws sqlite::Error.
    static void StartLog(sqlite::Connection& connection);

private:
    static int OnCommit(void* self, sqlite3* db, const char* name, int pages);
    void Run();
    void Copy();
    void Restart();
    void HoldLog();
    void ReleaseLog();

    sqlite::Connection& writer_;
    std::unique_ptr<sqlite::Connection> own_;     // copies the log and starts it again
    std::unique_ptr<sqlite::Connection> reader_;  // holds a copied log until it starts again
    const int pages_;
    std::atomic<int> logPages_{0};
    std::mutex commitGate_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable restarted_;
    int copiedUpTo_ = 0;      // log pages already in the file
    bool holding_ = false;    // the reader holds the log
    bool stopping_ = false;
    long restarts_ = 0;
    std::chrono::steady_clock::time_point lastCommit_;
    std::thread thread_;
};

}  // namespace engine
