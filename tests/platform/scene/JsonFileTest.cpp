// Reading JSON text: blanks and comments between tokens are taken out before the parse, so every
// text must give what the parser gives for it as written: the same document, or an error at the
// same place.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/scene/JsonFile.h"
#include "platform/scene/SceneError.h"

namespace engine::testing {
namespace {

using nlohmann::json;

// One text and what becomes of it. A case with no error string claims that the parser accepts the
// text, and the test checks that claim against the parser itself.
struct JsonText {
    const char* name;
    // A std::string and not a char pointer, because two of the texts hold a NUL byte; those cases
    // pass their length, 14 and 12 bytes.
    std::string text;
    const char* error = "";  // what the parser says of the text as written, after the file's name
};

void PrintTo(const JsonText& text, std::ostream* os) { *os << text.name; }

class JsonTextTest : public ::testing::TestWithParam<JsonText> {};

// The parser's own reading of the text as written is the reference.
TEST_P(JsonTextTest, ParsesAsWrittenOrFailsAtTheSamePlace) {
    const std::string& text = GetParam().text;
    json expected;
    bool valid = true;
    try {
        // After the text come no callback, exceptions on and comments ignored; without the last,
        // the parser would refuse the valid texts that have comments.
        expected = json::parse(text, nullptr, true, true);
    } catch (const json::exception&) {
        // The base exception is caught because a refusal need not be a syntax error: a number out
        // of range has its own type.
        valid = false;
    }
    if (valid) {
        // Outside the try, so that a SceneError for a valid text fails the test instead of
        // counting as a refusal.
        const json parsed = ParseJsonText(text, "t.json");
        // Dumps tell 1 from 1.0, which compare equal as json values. Object keys are sorted in
        // both, so their order in the text is not compared.
        EXPECT_EQ(parsed.dump(), expected.dump());
        return;
    }
    // With an empty string the matcher below would accept a SceneError that gives just the file
    // name, so a refused text must state its error.
    ASSERT_STRNE(GetParam().error, "") << "the parser refuses this text";
    EXPECT_THAT([&] { ParseJsonText(text, "t.json"); },
                ::testing::ThrowsMessage<SceneError>(::testing::HasSubstr(std::string("t.json: ") + GetParam().error)));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonTextTest,
    ::testing::Values(
        JsonText{"BlanksAndComments",
                 "// head\n{ \"a\" : [ 1 ,\t2 ] , /* between */ \"b\"\r\n: {\"c\": null}}\n// tail"},
        JsonText{"StringsKeepBlanksSlashesAndEscapedQuotes",
                 R"({"a b": " x  y // no comment /* nor this */ \" still \\", "c": "\\\\"})"},
        JsonText{"NumbersApartStayApart", "[1 2]",
                 "invalid JSON at line 1, column 4: syntax error while parsing array - unexpected number literal"},
        JsonText{"NumberAndExponentApart", "[1 e5]",
                 "invalid JSON at line 1, column 4: syntax error while parsing array - "
                 "invalid literal; last read: '1 e'"},
        JsonText{"CommentBetweenNumbers", "[1/* */2]",
                 "invalid JSON at line 1, column 8: syntax error while parsing array - unexpected number literal"},
        JsonText{"LiteralsApart", "[tr ue]",
                 "invalid JSON at line 1, column 4: syntax error while parsing value - "
                 "invalid literal; last read: '[tr '"},
        JsonText{"LiteralThenString", "[true \"x\"]",
                 "invalid JSON at line 1, column 9: syntax error while parsing array - unexpected string literal"},
        JsonText{"BlankBeforeAMark", " \xEF\xBB\xBF{}",
                 "invalid JSON at line 1, column 2: syntax error while parsing value - invalid literal"},
        JsonText{"MarkFirst", "\xEF\xBB\xBF {}"},
        JsonText{"SlashAlone", "{\"a\": 1 / 2}",
                 "invalid JSON at line 1, column 10: syntax error while parsing object - invalid comment"},
        JsonText{"CommentNotClosed", "{\"a\": 1} /* open",
                 "invalid JSON at line 1, column 17: syntax error while parsing value - "
                 "invalid comment; missing closing '*/'"},
        JsonText{"StringNotClosed", "{\"a\": \"open}",
                 "invalid JSON at line 1, column 13: syntax error while parsing value - "
                 "invalid string: missing closing quote"},
        JsonText{"NulAfterTheValue", std::string("{\"a\": 1}\0 tail", 14)},
        JsonText{"NulInAString", std::string("{\"a\": \"x\0y\"}", 12),
                 "invalid JSON at line 1, column 9: syntax error while parsing value - "
                 "invalid string: control character U+0000"},
        JsonText{"PlaceOnALaterLine", "{\n  \"a\": [1,\n        2 3]\n}", "invalid JSON at line 3, column 11"},
        JsonText{"TrailingBackslash", "\"\\",
                 "invalid JSON at line 1, column 3: syntax error while parsing value - "
                 "invalid string: forbidden character after backslash"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace engine::testing
