#pragma once
#include <string>

#include "platform/scene/RecordCodec.h"
#include "platform/system/DateTime.h"

namespace ORVANE::Utilities {

// One local-notification text with how long after now it should appear.
struct Notification {
    std::string title;
    std::string message;
    double delaySeconds = 0;
    double delayMinutes = 0;
    double delayHours = 0;

    // The device's local date-time now, plus the seconds, then the minutes, then the hours.
    engine::LocalDateTime Delay() const;

    static void DeclareFields(engine::RecordBuilder<Notification>& record) {
        record.Field("title", &Notification::title)
            .Field("message", &Notification::message)
            .Field("delaySeconds", &Notification::delaySeconds)
            .Field("delayMinutes", &Notification::delayMinutes)
            .Field("delayHours", &Notification::delayHours);
    }
};

}  // namespace ORVANE::Utilities
