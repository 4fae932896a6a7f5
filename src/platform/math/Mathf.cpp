#include "platform/math/Mathf.h"

#include <fmt/format.h>

#include <stdexcept>

namespace engine::Mathf {
namespace {

// Done by hand rather than through the floating-point environment so that
// nothing else in the process can change the result.
double RoundHalfToEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5) return floor + 1.0;
    if (fraction < 0.5) return floor;
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

}  // namespace

int RoundToInt(float value) { return static_cast<int>(RoundHalfToEven(value)); }

float Round(float value) { return static_cast<float>(RoundHalfToEven(value)); }

double Round(double value, int decimals) {
    if (decimals < 0 || decimals > 15) {
        throw std::invalid_argument(fmt::format("Mathf::Round: decimals {} is outside 0..15", decimals));
    }
    const double scale = std::pow(10.0, decimals);
    return RoundHalfToEven(value * scale) / scale;
}

float Round(float value, int decimals) { return static_cast<float>(Round(static_cast<double>(value), decimals)); }

}  // namespace engine::Mathf
