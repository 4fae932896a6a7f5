/*
 * Turns the three delay fields into a single date-time by adding each to the current local time.
 */
#include "foundation/Notification.h"

#include <chrono>

#include "platform/system/Application.h"

namespace ORVANE::Utilities {
namespace {

template <class Period>
engine::LocalDateTime::duration Span(double count) {
    // Fractional counts work: 1.5 with a 60-second period becomes 90 seconds, rounded to the
    // nearest tick of the date-time's duration.
    return std::chrono::round<engine::LocalDateTime::duration>(std::chrono::duration<double, Period>(count));
}

}  // namespace

engine::LocalDateTime Notification::Delay() const {
    engine::LocalDateTime moment = engine::Application::Now();
    moment += Span<std::ratio<1>>(delaySeconds);
    moment += Span<std::ratio<60>>(delayMinutes);
    moment += Span<std::ratio<3600>>(delayHours);
    return moment;
}

}  // namespace ORVANE::Utilities
