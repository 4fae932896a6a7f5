// Numbers as on-screen text: the "00" and "00.0" patterns and the plain form.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/text/NumberFormat.h"

namespace engine {
namespace {

// Runs a table of values through the number formatter and compares the text exactly. Each case
// holds a value, a pattern and the expected text; a null pattern selects the plain form, and the
// one parameterized test below makes that choice. The cases pin down rounding, minimum digits and
// the sign of results that round to zero. Separate tests cover integers, doubles, values that are
// not finite, and refused patterns.
struct FormatCase {
    float value;
    const char* pattern;  // nullptr: the plain form
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// FormatCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.value << " as " << (c.pattern ? c.pattern : "plain") << " -> " << c.text;
}

// "00_0__minus7_5" for -7.5 with "00.0".
std::string FormatCaseName(const ::testing::TestParamInfo<FormatCase>& info) {
    // GoogleTest needs names of letters, digits and underscores that are unique within a suite.
    // For 7.5 with "00.0" this gives "00.0__7.5", which the loop turns into "00_0__7_5".
    std::string name = fmt::format("{}__{}", info.param.pattern ? info.param.pattern : "plain", info.param.value);
    std::string safe;
    for (char c : name) {
        if (c == '-') {
            safe += "minus";
        } else if (c == '.' || c == '+') {
            safe += '_';
        } else {
            safe += c;
        }
    }
    return safe;
}

class NumberFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NumberFormatTest, Shows) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(c.pattern ? NumberFormat::Format(c.value, c.pattern) : NumberFormat::Plain(c.value), c.text);
}

// Halves round away from zero: 2.5 gives 03, where rounding to even would give 02, and -7.5 gives
// -08. The zeros set a minimum width, so 125.4 keeps three digits. -0.4 rounds to 00 and loses its
// sign.
INSTANTIATE_TEST_SUITE_P(TwoDigits, NumberFormatTest,
                         ::testing::Values(FormatCase{7.5f, "00", "08"}, FormatCase{8.5f, "00", "09"},
                                           FormatCase{2.5f, "00", "03"}, FormatCase{0.5f, "00", "01"},
                                           FormatCase{0.25f, "00", "00"}, FormatCase{99.96f, "00", "100"},
                                           FormatCase{7.49f, "00", "07"}, FormatCase{125.4f, "00", "125"},
                                           FormatCase{0.0f, "00", "00"}, FormatCase{-7.5f, "00", "-08"},
                                           FormatCase{-0.5f, "00", "-01"}, FormatCase{-0.4f, "00", "00"},
                                           FormatCase{-12.0f, "00", "-12"}, FormatCase{1e6f, "00", "1000000"}),
                         FormatCaseName);

// Rounding follows the decimal text of the number, not its stored bits: 0.35f is stored slightly
// below 0.35, yet gives 00.4. A carry may add a digit, as when 9.95 becomes 10.0.
INSTANTIATE_TEST_SUITE_P(OneDecimal, NumberFormatTest,
                         ::testing::Values(FormatCase{7.5f, "00.0", "07.5"}, FormatCase{8.5f, "00.0", "08.5"},
                                           FormatCase{0.25f, "00.0", "00.3"}, FormatCase{0.35f, "00.0", "00.4"},
                                           FormatCase{99.96f, "00.0", "100.0"}, FormatCase{9.95f, "00.0", "10.0"},
                                           FormatCase{12.34f, "00.0", "12.3"}, FormatCase{0.0f, "00.0", "00.0"},
                                           FormatCase{100.0f, "00.0", "100.0"}, FormatCase{-0.25f, "00.0", "-00.3"},
                                           FormatCase{-7.5f, "00.0", "-07.5"}, FormatCase{-99.96f, "00.0", "-100.0"},
                                           FormatCase{-0.04f, "00.0", "00.0"}),
                         FormatCaseName);

// The plain form is the short decimal text without trailing zeros, and negative zero shows no
// sign.
INSTANTIATE_TEST_SUITE_P(Plain, NumberFormatTest,
                         ::testing::Values(FormatCase{25.0f, nullptr, "25"}, FormatCase{7.5f, nullptr, "7.5"},
                                           FormatCase{0.25f, nullptr, "0.25"}, FormatCase{99.96f, nullptr, "99.96"},
                                           FormatCase{0.1f, nullptr, "0.1"}, FormatCase{-5.0f, nullptr, "-5"},
                                           FormatCase{-0.0f, nullptr, "0"}, FormatCase{1234567.0f, nullptr, "1234567"}),
                         FormatCaseName);

TEST(NumberFormat, IntegersGetTheDigitsButNeverRound) {
    EXPECT_EQ(NumberFormat::Format(7, "00"), "07");
    EXPECT_EQ(NumberFormat::Format(125, "00"), "125");
    EXPECT_EQ(NumberFormat::Format(-5, "00"), "-05");
    // INT_MIN has no positive counterpart in int, so negating it as an int to get its digits would
    // overflow.
    EXPECT_EQ(NumberFormat::Format(INT_MIN, "00"), "-2147483648");
    EXPECT_EQ(NumberFormat::Format(7, "00.0"), "07.0");
}

TEST(NumberFormat, DoublesRoundAsWrittenToo) {
    // As a double, 0.35 is also stored just below its written value and still rounds up.
    EXPECT_EQ(NumberFormat::Format(0.35, "00.0"), "00.4");
    EXPECT_EQ(NumberFormat::Format(-2.5, "00"), "-03");
    EXPECT_EQ(NumberFormat::Plain(25.0), "25");
}

TEST(NumberFormat, ValuesThatAreNotNumbersSayWhatTheyAre) {
    // The pattern adds no zeros or decimals to these words; only the sign of an infinity is kept.
    EXPECT_EQ(NumberFormat::Format(std::numeric_limits<float>::quiet_NaN(), "00"), "NaN");
    EXPECT_EQ(NumberFormat::Format(-std::numeric_limits<float>::infinity(), "00.0"), "-Infinity");
    EXPECT_EQ(NumberFormat::Plain(std::numeric_limits<float>::infinity()), "Infinity");
}

TEST(NumberFormat, APatternOtherThanZerosIsRefused) {
    // Refused are an empty pattern, a point without zeros on both sides, a second point, and other
    // characters. The integer overload refuses the same ones.
    for (const char* pattern : {"", "0.", ".0", "#0", "00.0.0", "0,0"}) {
        EXPECT_THROW(NumberFormat::Format(1.0f, pattern), std::invalid_argument) << pattern;
        EXPECT_THROW(NumberFormat::Format(1, pattern), std::invalid_argument) << pattern;
    }
}

}  // namespace
}  // namespace engine
