#pragma once
#include <string>

#include "platform/ui/Graphic.h"

namespace engine {

// A line or block of text on screen.
class Text : public Graphic {
    ENGINE_TYPE(Text, Graphic)
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }

private:
    friend struct TextFields;
    std::string text_;
    int fontSize_ = 14;
};

}  // namespace engine
