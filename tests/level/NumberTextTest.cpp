#include <gtest/gtest.h>

#include <climits>

#include "level/NumberText.h"

TEST(NumberText, AtLeastTwoDigitsAndTheSignApart) {
    const struct {
        int value;
        const char* text;
    } cases[] = {{0, "00"}, {7, "07"}, {25, "25"}, {125, "125"}, {-5, "-05"}, {-40, "-40"}, {INT_MIN, "-2147483648"}};
    for (const auto& c : cases) EXPECT_EQ(NumberText::TwoDigits(c.value), c.text) << c.value;
}
