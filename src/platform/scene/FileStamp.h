#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>

namespace engine {

// What stat says of a file, taken just before its text is read, so that the next read can tell
// from stat alone that the file has not been written since. A write stamps the file with the time
// of a coarse clock tick (a few milliseconds; two seconds on FAT), so two writes within one tick
// that keep the size and the inode can leave equal stamps: a stamp vouches for the file only when
// the file's last change was already older than kSettleSeconds when the stamp was taken. A file
// changed lately is read again and its text compared until its change is that old.
class FileStamp {
public:
    static constexpr int64_t kSettleSeconds = 2;

    // Empty (vouching for nothing) when the file cannot be stat'ed.
    static FileStamp Take(const std::filesystem::path& file);
    // The same, as if the wall clock read `now` (tests).
    static FileStamp TakeAt(const std::filesystem::path& file, std::chrono::system_clock::time_point now);
    FileStamp() = default;

    // True when `now`, taken later, shows the file exactly as this stamp saw it, and this stamp
    // was taken once the file's last change had settled: the text read after this stamp is the
    // file's text still.
    bool VouchesFor(const FileStamp& now) const { return settled_ && now.taken_ && SameFile(now); }
    bool settled() const { return settled_; }

private:
    bool SameFile(const FileStamp& other) const;

    bool taken_ = false;
    bool settled_ = false;
    uint64_t device_ = 0, inode_ = 0, mode_ = 0;
    int64_t size_ = 0;
    int64_t modifiedNs_ = 0, changedNs_ = 0;  // since the epoch
};

}  // namespace engine
