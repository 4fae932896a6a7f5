#include "platform/scene/FileStamp.h"

#include <sys/stat.h>

#include <algorithm>

namespace engine {
namespace {

constexpr int64_t kNsPerSecond = 1'000'000'000;

int64_t Nanoseconds(const timespec& time) { return int64_t(time.tv_sec) * kNsPerSecond + time.tv_nsec; }

}  // namespace

FileStamp FileStamp::Take(const std::filesystem::path& file) {
    // The wall clock first: the file system stamps writes with it, and a write after this
    // moment cannot be stamped earlier than a tick before it.
    return TakeAt(file, std::chrono::system_clock::now());
}

FileStamp FileStamp::TakeAt(const std::filesystem::path& file, std::chrono::system_clock::time_point now) {
    FileStamp stamp;
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return stamp;
    stamp.taken_ = true;
    stamp.device_ = uint64_t(info.st_dev);
    stamp.inode_ = uint64_t(info.st_ino);
    stamp.mode_ = uint64_t(info.st_mode);
    stamp.size_ = int64_t(info.st_size);
    stamp.modifiedNs_ = Nanoseconds(info.st_mtim);
    stamp.changedNs_ = Nanoseconds(info.st_ctim);
    // A modification time set back (touch -d, cp -p) cannot hide a write: every write also
    // stamps the change time, which nothing but the system clock can set back.
    const int64_t lastChange = std::max(stamp.modifiedNs_, stamp.changedNs_);
    const int64_t nowNs = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
    stamp.settled_ = nowNs - lastChange > kSettleSeconds * kNsPerSecond;
    return stamp;
}

bool FileStamp::SameFile(const FileStamp& other) const {
    return taken_ && device_ == other.device_ && inode_ == other.inode_ && mode_ == other.mode_ &&
           size_ == other.size_ && modifiedNs_ == other.modifiedNs_ && changedNs_ == other.changedNs_;
}

}  // namespace engine
