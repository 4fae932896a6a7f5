/*
 * Forwards reading, writing and reddening to one text widget, which Awake looks up among the
 * children. While no widget is held, reading gives an empty string and writes are dropped.
 */
#include "foundation/LogViewerMessage.h"

#include "platform/scene/FieldCodecs.h"

namespace ORVANE::Utilities {

struct LogViewerMessageFields {
    static void Declare(engine::TypeBuilder<LogViewerMessage>& type) {
        type.Field("messageText", &LogViewerMessage::messageText);
    }
};

ENGINE_DEFINE_TYPE(LogViewerMessage, "ORVANE.Utilities.LogViewerMessage") { LogViewerMessageFields::Declare(type); }

void LogViewerMessage::Awake() {
    // A reference set beforehand wins; the search only fills an empty one.
    if (!messageText) messageText = GetComponentInChildren<engine::Text>();
}

std::string LogViewerMessage::Message() const { return messageText ? messageText->text() : std::string(); }

void LogViewerMessage::Message(std::string text) {
    if (messageText) messageText->SetText(std::move(text));
}

void LogViewerMessage::IsErrorMessage(bool isError) {
    if (isError && messageText) messageText->SetColor(engine::Color(1, 0, 0, 1));
}

}  // namespace ORVANE::Utilities
