#include "platform/scene/ParsedJsonFile.h"

#include "platform/scene/JsonFile.h"

namespace engine {

const nlohmann::json& ParsedJsonFile::Read() {
    std::string text = ReadFileText(file_);
    if (parsed_ && text == text_) return document_;
    parsed_ = false;  // a parse that throws leaves nothing to reuse
    document_ = ParseJsonText(text, file_.string());
    text_ = std::move(text);
    parsed_ = true;
    return document_;
}

}  // namespace engine
