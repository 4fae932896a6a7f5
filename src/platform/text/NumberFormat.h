#pragma once
#include <string>
#include <string_view>

namespace engine {

// Numbers as on-screen text. Bad patterns throw std::invalid_argument. A pattern is zeros with an optional decimal part: "00" shows at
// least two integer digits, "00.0" also one decimal. Floats are rounded as the decimal they were
// written as (0.35 counts as 0.35, not as the float just below it), exact halves away from
// zero; a value that rounds to zero shows no sign.
class NumberFormat {
public:
    NumberFormat() = delete;

    // 7 -> "07", 125 -> "125", -5 -> "-05" with "00".
    static std::string Format(int value, std::string_view pattern);
    // 7.5 -> "08" with "00"; 7.5 -> "07.5" and 99.96 -> "100.0" with "00.0".
    static std::string Format(float value, std::string_view pattern);
    static std::string Format(double value, std::string_view pattern);
    // Without a decimal part when whole: 25 -> "25", 2.5 -> "2.5".
    static std::string Plain(float value);
    static std::string Plain(double value);
};

}  // namespace engine
