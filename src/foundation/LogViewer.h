#pragma once
#include <string_view>

#include "foundation/LogViewerMessage.h"
#include "platform/ui/ScrollRect.h"

namespace ORVANE::Utilities {

// A development log on screen: one "Log" entry per call, added to a scrolling list.
class LogViewer : public engine::Component {
    ENGINE_TYPE(LogViewer, engine::Component)
public:
    static void Log(std::string_view message);
    static void LogError(std::string_view message);

    inline static engine::Ref<engine::ScrollRect> scrollRect;
    inline static engine::Ref<LogViewerMessage> logViewerMessage;  // the entry made last

protected:
    void Awake() override;

private:
    // False when the "Log" template is missing and no entry was made.
    static bool Log();
    // The new entry showing `message` upper-cased, or null when none could be made.
    static LogViewerMessage* Show(std::string_view message);
};

}  // namespace ORVANE::Utilities
