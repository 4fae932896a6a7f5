/*
 * Prints a float in its shortest round-trip form and reads that back as a double: 0.1f becomes
 * 0.1.
 */
#include "platform/core/Deadline.h"

#include <charconv>
#include <cmath>

namespace engine {

double Deadline::Seconds(float seconds) {
    if (!std::isfinite(seconds)) return seconds;
    char text[64];
    auto written = std::to_chars(text, text + sizeof text, seconds);
    double decimal = seconds;
    if (written.ec == std::errc()) std::from_chars(text, written.ptr, decimal);
    return decimal;
}

}  // namespace engine
