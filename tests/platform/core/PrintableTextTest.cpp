// Text leaving the program: invalid UTF-8 replaced, control characters escaped.
#include <gtest/gtest.h>

#include "platform/core/PrintableText.h"

namespace engine {
namespace {

struct TextCase {
    const char* name;
    std::string input;
    std::string valid;      // ValidUtf8
    std::string printable;  // Printable
};

// GoogleTest finds this overload through the argument's namespace and prints the case name,
// instead of dumping the bytes of a struct whose text may be invalid.
void PrintTo(const TextCase& textCase, std::ostream* os) { *os << textCase.name; }

class PrintableTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(PrintableTextTest, ReplacesAndEscapes) {
    EXPECT_EQ(ValidUtf8(GetParam().input), GetParam().valid);
    EXPECT_EQ(Printable(GetParam().input), GetParam().printable);
}

const std::string kReplacement = "\xEF\xBF\xBD";

// Each byte that is not part of a valid sequence gets its own replacement: the cut-off pair E2 82
// gives two, the surrogate three, F4 90 80 80 four. The control character case passes the length 7
// because its text holds a zero byte that would otherwise end it. There ValidUtf8 changes nothing,
// while Printable escapes the controls and doubles the backslash.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintableTextTest,
    ::testing::Values(
        TextCase{"Ascii", "TotalCoins", "TotalCoins", "TotalCoins"},
        TextCase{"ValidMultiByte", "M\xC3\xBCnze \xE2\x82\xAC \xF0\x9F\x8E\xAF", "M\xC3\xBCnze \xE2\x82\xAC \xF0\x9F\x8E\xAF",
                 "M\xC3\xBCnze \xE2\x82\xAC \xF0\x9F\x8E\xAF"},
        TextCase{"Latin1Byte", "caf\xE9", "caf" + kReplacement, "caf" + kReplacement},
        TextCase{"TruncatedSequence", "a\xE2\x82", "a" + kReplacement + kReplacement, "a" + kReplacement + kReplacement},
        TextCase{"Overlong", "\xC0\xAF", kReplacement + kReplacement, kReplacement + kReplacement},
        TextCase{"Surrogate", "\xED\xA0\x80", kReplacement + kReplacement + kReplacement,
                 kReplacement + kReplacement + kReplacement},
        TextCase{"PastTheLastCodePoint", "\xF4\x90\x80\x80", kReplacement + kReplacement + kReplacement + kReplacement,
                 kReplacement + kReplacement + kReplacement + kReplacement},
        TextCase{"ControlCharacters", std::string("a\0b\n\t\x01\\", 7), std::string("a\0b\n\t\x01\\", 7),
                 "a\\0b\\n\\t\\x01\\\\"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace engine
