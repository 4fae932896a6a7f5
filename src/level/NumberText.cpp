#include "level/NumberText.h"

#include <cstdint>

#include <fmt/format.h>

std::string NumberText::TwoDigits(int value) {
    // The sign does not count as a digit; widen first so the smallest int has a magnitude.
    const int64_t wide = value;
    if (wide < 0) return fmt::format("-{:02}", -wide);
    return fmt::format("{:02}", wide);
}
