#include "level/CoinCount.h"

#include <algorithm>
#include <string>

#include "platform/core/Debug.h"

int32_t CoinCount::Add(int32_t a, int32_t b) {
    const int64_t sum = int64_t(a) + b;
    const int64_t held = std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX);
    if (held != sum) {
        engine::Debug::LogWarning("Coin count " + std::to_string(a) + " + " + std::to_string(b) +
                                  " passes the 32-bit limit; held at " + std::to_string(held) + ".");
    }
    return int32_t(held);
}

int32_t CoinCount::TwiceAsPayout(int32_t coins) {
    const int64_t twice = std::max<int64_t>(int64_t(coins) * 2, 0);
    const int64_t whole = twice - twice % kCoinsPerIcon;
    return int32_t(std::min<int64_t>(whole, kLargestPayout));
}
