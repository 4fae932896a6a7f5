/*
 * Gets local time by shifting the system clock by the device's UTC offset, and turns such a value
 * into text by splitting it into a day and a time of day.
 */
#include "platform/system/DateTime.h"

#include <fmt/format.h>
#include <ctime>

namespace engine {

LocalDateTime DeviceLocalNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Seconds east of UTC, daylight saving included: two hours ahead gives 7200.
    const auto offset = std::chrono::seconds(local.tm_gmtoff);
    return LocalDateTime(now.time_since_epoch() + offset);
}

std::string FormatGeneralDateTime(LocalDateTime moment) {
    using namespace std::chrono;
    // Floor, unlike truncation, also finds the right day before 1970.
    const auto day = floor<days>(moment);
    const year_month_day date(day);
    const hh_mm_ss clock(floor<seconds>(moment - day));
    const int hour24 = int(clock.hours().count());
    // Hour 0 shows as 12, 12 stays 12 and 13 becomes 1.
    const int hour12 = hour24 % 12 == 0 ? 12 : hour24 % 12;
    return fmt::format("{}/{}/{} {}:{:02}:{:02} {}", unsigned(date.month()), unsigned(date.day()), int(date.year()),
                       hour12, clock.minutes().count(), clock.seconds().count(), hour24 < 12 ? "AM" : "PM");
}

}  // namespace engine
