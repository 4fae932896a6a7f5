#include "platform/scene/ParsedJsonFile.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "platform/scene/JsonFile.h"

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_FREE_DOCUMENTS_AT_EXIT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_FREE_DOCUMENTS_AT_EXIT 1
#endif
#endif

namespace engine {
namespace {

#ifdef ENGINE_FREE_DOCUMENTS_AT_EXIT
constexpr bool kLeavesToExit = false;
#else
constexpr bool kLeavesToExit = true;
#endif

std::atomic<int> exitsFollowing{0};

// Held, not freed: the exit takes them back.
std::vector<nlohmann::json>& LeftToExit() {
    static auto* left = new std::vector<nlohmann::json>();
    return *left;
}
std::mutex leftGuard;

}  // namespace

ParsedJsonFile::~ParsedJsonFile() {
    // A move takes the document's root only; every value under it stays where it is.
    if (!kLeavesToExit || exitsFollowing.load() == 0 || document_.is_null()) return;
    const std::lock_guard lock(leftGuard);
    LeftToExit().push_back(std::move(document_));
}

ParsedJsonFile::ExitFollows::ExitFollows() { ++exitsFollowing; }
ParsedJsonFile::ExitFollows::~ExitFollows() { --exitsFollowing; }
bool ParsedJsonFile::leavesDocumentsToExit() { return kLeavesToExit; }
size_t ParsedJsonFile::documentsLeftToExit() {
    const std::lock_guard lock(leftGuard);
    return LeftToExit().size();
}

const nlohmann::json& ParsedJsonFile::Read() {
    const FileStamp stamp = FileStamp::Take(file_);
    if (!parsed_ || !stamp_.VouchesFor(stamp)) ReadText(stamp);
    try {
        if (sites_.BuildInto(document_, file_)) ++revision_;
    } catch (...) {
        ++revision_;  // some values may have changed before a builder refused
        throw;
    }
    return document_;
}

void ParsedJsonFile::ReadText(const FileStamp& stamp) {
    std::string text = ReadFileText(file_);
    if (!parsed_ || text != text_) {
        parsed_ = false;  // a parse that throws leaves nothing to reuse
        document_ = ParseJsonText(text, file_.string());
        sites_ = BuildSites::TakeFrom(document_);
        text_ = std::move(text);
        parsed_ = true;
        ++revision_;
    }
    stamp_ = stamp;
}

}  // namespace engine
