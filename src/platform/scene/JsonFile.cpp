#include "platform/scene/JsonFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "platform/scene/SceneError.h"

namespace engine {
namespace {

using nlohmann::json;

std::string LineAndColumn(const std::string& text, size_t byte) {
    // nlohmann reports the byte just past the one that failed (1-based); clamp to the text.
    const size_t offset = std::min(byte > 0 ? byte - 1 : 0, text.size());
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t index = 0; index < offset; ++index) {
        if (text[index] == '\n') {
            ++line;
            lineStart = index + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// The parser's own explanation without its "[json.exception...] parse error at ...:" prefix.
std::string Explanation(const char* what) {
    const std::string message = what;
    const size_t parse = message.find("parse error");
    const size_t colon = parse == std::string::npos ? std::string::npos : message.find(": ", parse);
    if (colon != std::string::npos) return message.substr(colon + 2);
    const size_t bracket = message.find("] ");
    return bracket == std::string::npos ? message : message.substr(bracket + 2);
}

std::string FileKind(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Builds the document, and keeps the place of the first error (a number too large for a double is
// reported by the parser without one otherwise) and a bound on nesting.
class BoundedDomBuilder {
public:
    explicit BoundedDomBuilder(json& result) : dom_(result, false) {}

    bool null() { return dom_.null(); }
    bool boolean(bool value) { return dom_.boolean(value); }
    bool number_integer(json::number_integer_t value) { return dom_.number_integer(value); }
    bool number_unsigned(json::number_unsigned_t value) { return dom_.number_unsigned(value); }
    bool number_float(json::number_float_t value, const json::string_t& text) {
        return dom_.number_float(value, text);
    }
    bool string(json::string_t& value) { return dom_.string(value); }
    bool binary(json::binary_t& value) { return dom_.binary(value); }
    bool start_object(std::size_t size) { return Deeper() && dom_.start_object(size); }
    bool key(json::string_t& value) { return dom_.key(value); }
    bool end_object() {
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t size) { return Deeper() && dom_.start_array(size); }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) {
        position_ = position;
        reason_ = Explanation(error.what());
        return false;
    }

    bool tooDeep() const { return tooDeep_; }
    std::size_t position() const { return position_; }
    const std::string& reason() const { return reason_; }

private:
    bool Deeper() {
        if (++depth_ <= kMaxJsonDepth) return true;
        tooDeep_ = true;
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    int depth_ = 0;
    bool tooDeep_ = false;
    std::size_t position_ = 0;
    std::string reason_;
};

// What each byte is to Squeeze.
enum class Byte : unsigned char { Plain, Blank, Tight, Quote, Slash, Nul };

constexpr std::array<Byte, 256> ByteKinds() {
    std::array<Byte, 256> kinds{};
    for (unsigned char blank : {' ', '\t', '\n', '\r'}) kinds[blank] = Byte::Blank;
    for (unsigned char tight : {'{', '}', '[', ']', ':', ','}) kinds[tight] = Byte::Tight;
    kinds['"'] = Byte::Quote;
    kinds['/'] = Byte::Slash;
    kinds[0] = Byte::Nul;
    return kinds;
}

// `text` without the blanks and comments between its tokens, where a bracket, brace, colon, comma
// or quote beside them keeps the tokens apart anyway (elsewhere they become one space): the same
// tokens in the same order, so the same document, for a parser that reads every blank one
// character at a time. Strings are kept as they stand. False for a text this does not vouch for
// (a NUL byte, which the parser may take for the end; a '/' that starts no comment; a comment
// or a string that does not end), which is parsed as it stands.
bool Squeeze(const std::string& text, std::string& out) {
    static constexpr std::array<Byte, 256> kinds = ByteKinds();
    const auto kind = [](char c) { return kinds[static_cast<unsigned char>(c)]; };
    out.resize(text.size());
    char* write = out.data();
    const char* at = text.data();
    const char* const end = at + text.size();
    bool gap = false;          // blanks or comments since the last byte kept
    Byte last = Byte::Plain;   // of the last byte kept (nothing yet keeps a gap as a space)
    while (at < end) {
        const Byte here = kind(*at);
        if (here == Byte::Blank) {
            gap = true;
            ++at;
            continue;
        }
        if (here == Byte::Slash) {
            if (end - at < 2) return false;
            if (at[1] == '/') {  // to the end of the line, which it takes with it
                at += 2;
                while (at < end && *at != '\n' && *at != '\r') {
                    if (*at == '\0') return false;
                    ++at;
                }
                if (at < end) ++at;
            } else if (at[1] == '*') {
                const char* close = at + 2;
                while (close + 1 < end && !(close[0] == '*' && close[1] == '/')) {
                    if (*close == '\0') return false;
                    ++close;
                }
                if (close + 1 >= end) return false;
                at = close + 2;
            } else {
                return false;
            }
            gap = true;
            continue;
        }
        if (here == Byte::Nul) return false;
        if (gap && here != Byte::Tight && here != Byte::Quote && last != Byte::Tight && last != Byte::Quote) {
            *write++ = ' ';
        }
        gap = false;
        last = here;
        if (here == Byte::Plain) {
            do {
                *write++ = *at++;
            } while (at < end && kind(*at) == Byte::Plain);
        } else if (here == Byte::Tight) {
            *write++ = *at++;
        } else {  // a string, to the first quote after it that an odd run of backslashes does not escape
            const char* close = at;
            while (true) {
                close = static_cast<const char*>(std::memchr(close + 1, '"', std::size_t(end - close - 1)));
                if (!close) return false;
                const char* slashes = close;
                while (slashes[-1] == '\\') --slashes;
                if ((close - slashes) % 2 == 0) break;
            }
            std::memcpy(write, at, std::size_t(close + 1 - at));
            write += close + 1 - at;
            at = close + 1;
        }
    }
    out.resize(std::size_t(write - out.data()));
    return true;
}

}  // namespace

std::string ReadFileText(const std::filesystem::path& file, std::size_t maxBytes) {
    const std::string name = file.string();
    const auto fail = [&](const std::string& reason) -> std::string { throw SceneError(name + ": " + reason); };
    // Non-blocking, so that opening a FIFO does not wait for a writer before it can be refused.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(std::string("cannot open the file (") + std::strerror(errno) + ")");
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return fail(std::string("cannot read the file (") + std::strerror(errno) + ")");
    if (!S_ISREG(info.st_mode)) return fail(FileKind(info.st_mode) + ", not a regular file");
    if (std::size_t(info.st_size) > maxBytes) {
        return fail("the file is " + std::to_string(info.st_size) + " bytes, more than the " +
                    std::to_string(maxBytes) + " a file may have");
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::string text;
    char buffer[65536];
    while (true) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return fail(std::string("cannot read the file (") + std::strerror(errno) + ")");
        if (count == 0) return text;
        text.append(buffer, std::size_t(count));
        if (text.size() > maxBytes) return fail("the file grew past the " + std::to_string(maxBytes) + " bytes a file may have");
    }
}

json ParseJsonText(const std::string& text, const std::string& fileName) {
    // The squeezed text gives the same document; should it fail, the text as written is parsed
    // again for the error, so that its place is the one in the file.
    if (std::string squeezed; Squeeze(text, squeezed)) {
        json document;
        BoundedDomBuilder builder(document);
        if (json::sax_parse(squeezed, &builder, json::input_format_t::json, true, true) && !builder.tooDeep()) {
            return document;
        }
    }
    json document;
    BoundedDomBuilder builder(document);
    const bool parsed = json::sax_parse(text, &builder, json::input_format_t::json, true, true);
    if (builder.tooDeep()) {
        throw SceneError(fileName + ": invalid JSON: lists and objects nested more than " +
                         std::to_string(kMaxJsonDepth) + " deep");
    }
    if (!parsed) {
        throw SceneError(fileName + ": invalid JSON at " + LineAndColumn(text, builder.position()) + ": " +
                         builder.reason());
    }
    return document;
}

json ReadJsonFile(const std::filesystem::path& file) { return ParseJsonText(ReadFileText(file), file.string()); }

}  // namespace engine
