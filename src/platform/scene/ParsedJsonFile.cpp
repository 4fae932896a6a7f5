#include "platform/scene/ParsedJsonFile.h"

#include "platform/scene/JsonFile.h"

namespace engine {

const nlohmann::json& ParsedJsonFile::Read() {
    std::string text = ReadFileText(file_);
    if (!parsed_ || text != text_) {
        parsed_ = false;  // a parse that throws leaves nothing to reuse
        document_ = ParseJsonText(text, file_.string());
        sites_ = BuildSites::TakeFrom(document_);
        text_ = std::move(text);
        parsed_ = true;
    }
    sites_.BuildInto(document_, file_);
    return document_;
}

}  // namespace engine
