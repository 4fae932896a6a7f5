#pragma once
#include <cstdint>

// Coin arithmetic that stays inside the 32-bit numbers the preference store keeps: a total that
// would pass the limit stops at it instead of wrapping negative.
class CoinCount {
public:
    CoinCount() = delete;
    static constexpr int32_t kCoinsPerIcon = 25;
    // The largest payout that is a whole number of icons.
    static constexpr int32_t kLargestPayout = INT32_MAX - INT32_MAX % kCoinsPerIcon;

    // a + b, held at the 32-bit limits; a warning on the debug console when it had to hold.
    static int32_t Add(int32_t a, int32_t b);
    // Twice the coins as a whole number of icons, held at kLargestPayout.
    static int32_t TwiceAsPayout(int32_t coins);
};
