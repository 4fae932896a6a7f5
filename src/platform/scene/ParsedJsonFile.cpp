#include "platform/scene/ParsedJsonFile.h"

#include "platform/scene/JsonFile.h"

namespace engine {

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
