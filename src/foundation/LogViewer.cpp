/*
 * Shows log messages as entries made from the "Log" template and placed in a scroll list.
 * Log(message) and LogError both go through Show, which has the parameterless Log create an entry
 * and store it in logViewerMessage, then writes the upper-cased text into it. When the template is
 * missing, Show returns null and LogError has nothing to mark.
 */
#include "foundation/LogViewer.h"

#include <algorithm>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/resources/Resources.h"

namespace ORVANE::Utilities {

ENGINE_DEFINE_TYPE(LogViewer, "ORVANE.Utilities.LogViewer") {}

namespace {

// Changes only ASCII a to z, so the bytes of multi-byte UTF-8 characters pass through intact.
std::string UpperCase(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
    return upper;
}

}  // namespace

void LogViewer::Awake() {
    if (!scrollRect) scrollRect = GetComponent<engine::ScrollRect>();
}

bool LogViewer::Log() {
    const engine::GameObject* prototype = engine::Resources::LoadTemplate("Log");
    if (!prototype) {
        engine::Debug::Log("Resource not found for LogViewerMessage.");
        return false;
    }
    engine::GameObject& entry = engine::Instantiate(*prototype);
    // Without a list the entry stays at the root rather than being lost.
    if (engine::ScrollRect* list = scrollRect.get(); list && list->content()) {
        entry.transform().SetParent(&list->content()->transform(), false);
    }
    LogViewerMessage* message = entry.GetComponent<LogViewerMessage>();
    // A template without the component gets one here, so logViewerMessage is set whenever Log
    // returns true; Show relies on that.
    if (!message) message = &entry.AddComponent<LogViewerMessage>();
    logViewerMessage = message;
    return true;
}

LogViewerMessage* LogViewer::Show(std::string_view message) {
    if (!Log()) return nullptr;  // an earlier entry must not take this message
    logViewerMessage->Message(UpperCase(message));
    return logViewerMessage.get();
}

void LogViewer::Log(std::string_view message) { Show(message); }

void LogViewer::LogError(std::string_view message) {
    if (LogViewerMessage* entry = Show(message)) entry->IsErrorMessage(true);
}

}  // namespace ORVANE::Utilities
