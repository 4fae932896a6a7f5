#pragma once
#include <cstdint>

// Payouts that stay inside the 32-bit numbers the preference store keeps and remain a whole
// number of coin icons, so a payout always meets its target.
class CoinCount {
public:
    CoinCount() = delete;
    static constexpr int32_t kCoinsPerIcon = 25;
    // The largest payout that is a whole number of icons.
    static constexpr int32_t kLargestPayout = INT32_MAX - INT32_MAX % kCoinsPerIcon;

    // Twice the coins as a whole number of icons, held at kLargestPayout.
    static int32_t TwiceAsPayout(int32_t coins);
};
