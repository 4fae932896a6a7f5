#pragma once
#include <chrono>
#include <string>

namespace engine {

// A calendar date and time of day on the device's local clock (no time zone attached).
using LocalDateTime = std::chrono::local_time<std::chrono::system_clock::duration>;

// The device's current local date-time, from the system clock and the local time-zone offset.
LocalDateTime DeviceLocalNow();

// "M/d/yyyy h:mm:ss AM" — the general date-time form of the devices the game ships on.
std::string FormatGeneralDateTime(LocalDateTime moment);

}  // namespace engine
