/*
 * Doubles a payout and rounds it down to whole icons: 30 coins give 60, then 50.
 */
#include "level/CoinCount.h"

#include <algorithm>

int32_t CoinCount::TwiceAsPayout(int32_t coins) {
    // Widening before multiplying prevents 32-bit overflow; negative counts become zero.
    const int64_t twice = std::max<int64_t>(int64_t(coins) * 2, 0);
    const int64_t whole = twice - twice % kCoinsPerIcon;
    return int32_t(std::min<int64_t>(whole, kLargestPayout));
}
