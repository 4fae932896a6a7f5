#pragma once
// Sums that stop at the ends of the 32-bit range instead of wrapping around, for counters that are
// saved and only ever grow: a balance at the limit stays at the limit rather than turning negative.

#include <cstdint>
#include <limits>

namespace engine::Mathf {

constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = std::int64_t(a) + b;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(sum);
}

}  // namespace engine::Mathf
