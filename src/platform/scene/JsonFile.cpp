#include "platform/scene/JsonFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
