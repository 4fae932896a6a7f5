#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace ORVANE::Utilities {

// One entry of the on-screen log list.
class LogViewerMessage : public engine::Component {
    ENGINE_TYPE(LogViewerMessage, engine::Component)
public:
    std::string Message() const;
    void Message(std::string text);
    // True colours the entry's text pure red; false leaves it as it is.
    void IsErrorMessage(bool isError);

protected:
    void Awake() override;

private:
    friend struct LogViewerMessageFields;
    engine::Ref<engine::Text> messageText;
};

}  // namespace ORVANE::Utilities
