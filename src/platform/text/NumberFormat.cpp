#include "platform/text/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include <fmt/format.h>

namespace engine {
namespace {

struct Pattern {
    int integerDigits;
    int decimals;
};

// Only zeros, with at most one decimal point and a zero on each side of it.
Pattern ParsePattern(std::string_view pattern) {
    const size_t point = pattern.find('.');
    const std::string_view integer = pattern.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : pattern.substr(point + 1);
    const bool zeros = integer.find_first_not_of('0') == std::string_view::npos &&
                       fraction.find_first_not_of('0') == std::string_view::npos;
    if (!zeros || integer.empty() || (point != std::string_view::npos && fraction.empty())) {
        throw std::invalid_argument(fmt::format("number pattern \"{}\" is not zeros with an optional decimal part",
                                                pattern));
    }
    return {int(integer.size()), int(fraction.size())};
}

template <class Real>
std::string NonFinite(Real value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

// The digits of |value| as the shortest decimal that reads back as the same float, rounded to
// `decimals` places, halves up; the integer part and the decimals come back without a point.
template <class Real>
std::string RoundedDigits(Real magnitude, int decimals, int& integerLength) {
    char text[512];  // the largest double has 309 integer digits
    const auto written = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::fixed);
    std::string digits(text, written.ptr);
    const size_t point = digits.find('.');
    std::string fraction = point == std::string::npos ? std::string() : digits.substr(point + 1);
    digits = digits.substr(0, point);
    const bool roundUp = int(fraction.size()) > decimals && fraction[size_t(decimals)] >= '5';
    fraction.resize(size_t(decimals), '0');
    digits += fraction;
    if (roundUp) {
        size_t at = digits.size();
        while (at > 0 && digits[at - 1] == '9') digits[--at] = '0';
        if (at == 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[at - 1];
        }
    }
    integerLength = int(digits.size()) - decimals;
    return digits;
}

template <class Real>
std::string FormatReal(Real value, std::string_view pattern) {
    const Pattern shape = ParsePattern(pattern);
    if (!std::isfinite(value)) return NonFinite(value);
    int integerLength = 0;
    const std::string digits = RoundedDigits(std::fabs(value), shape.decimals, integerLength);
    std::string text = std::string(size_t(std::max(0, shape.integerDigits - integerLength)), '0');
    text += digits.substr(0, size_t(integerLength));
    if (shape.decimals > 0) text += "." + digits.substr(size_t(integerLength));
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    return std::signbit(value) && !zero ? "-" + text : text;
}

template <class Real>
std::string PlainReal(Real value) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (value == 0) return "0";
    return fmt::format("{}", value);
}

}  // namespace
std::string NumberFormat::Format(int value, std::string_view pattern) {
    const Pattern shape = ParsePattern(pattern);
    // The sign does not count as a digit; widen first so the smallest int has a magnitude.
    const int64_t wide = value;
    std::string text = fmt::format("{:0{}}", wide < 0 ? -wide : wide, shape.integerDigits);
    if (shape.decimals > 0) text += "." + std::string(size_t(shape.decimals), '0');
    return wide < 0 ? "-" + text : text;
}

std::string NumberFormat::Format(float value, std::string_view pattern) { return FormatReal(value, pattern); }
std::string NumberFormat::Format(double value, std::string_view pattern) { return FormatReal(value, pattern); }
std::string NumberFormat::Plain(float value) { return PlainReal(value); }
std::string NumberFormat::Plain(double value) { return PlainReal(value); }

}  // namespace engine
