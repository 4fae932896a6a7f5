/*
 * Cleans text in two passes: bytes that are not valid UTF-8 are replaced first, then control
 * characters and backslashes are escaped. The second pass relies on the first, so it can copy
 * bytes of 0x80 and above unchanged.
 */
#include "platform/core/PrintableText.h"

#include <cstdint>

namespace engine {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the valid UTF-8 sequence at the start of `text`, or 0 when there is none.
std::size_t SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    // The first byte is read without a size test, so callers must pass non-empty text.
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xBF;  // the bounds of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    // The size is tested first, so a sequence cut short by the end of the text gives 0 and byte(1)
    // is not read past it.
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

}  // namespace

std::string ValidUtf8(std::string_view text) {
    std::string valid;
    valid.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = SequenceLength(text);
        if (length == 0) {
            valid += kReplacement;
            // Dropping a single byte keeps a good character that follows a bad one: C3 41 becomes
            // U+FFFD and then "A".
            text.remove_prefix(1);
        } else {
            valid += text.substr(0, length);
            text.remove_prefix(length);
        }
    }
    return valid;
}

std::string Printable(std::string_view text) {
    static const char* hex = "0123456789abcdef";
    std::string printable;
    for (const char c : ValidUtf8(text)) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (c == '\\') {
            printable += "\\\\";
        } else if (c == '\0') {
            printable += "\\0";
        } else if (c == '\n') {
            printable += "\\n";
        } else if (c == '\r') {
            printable += "\\r";
        } else if (c == '\t') {
            printable += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            printable += "\\x";
            // The high half comes first: byte 0x1B is written as \x1b.
            printable += hex[byte >> 4];
            printable += hex[byte & 15];
        } else {
            printable += c;
        }
    }
    return printable;
}

}  // namespace engine
