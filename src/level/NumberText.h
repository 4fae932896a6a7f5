#pragma once
#include <string>

// Counts on screen (coins, level numbers) are shown with the pattern "00": at least two digits.
class NumberText {
public:
    NumberText() = delete;
    // 7 -> "07", 125 -> "125", -5 -> "-05".
    static std::string TwoDigits(int value);
};
