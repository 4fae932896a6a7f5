#pragma once
#include <string>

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
};

}  // namespace ORVANE::Utilities
