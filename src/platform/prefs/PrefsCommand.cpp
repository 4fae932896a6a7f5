/*
 * Runs the prefs command line, which lists, reads or changes the entries of one preference file
 * and returns an exit code. RunPrefsCommand settles the file path, then Run checks the subcommand
 * and its values before it opens the store, so a mistyped command does not touch the file. Changes
 * end in Save, which turns the outcome of the flush into the code. Results go to `out`; problems
 * go to `err`, which also receives the store's own diagnostics.
 */
#include "platform/prefs/PrefsCommand.h"

#include "platform/prefs/PreferenceStore.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <ostream>
#include <span>
#include <string_view>

namespace engine {

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kBadArguments = 2;

constexpr std::string_view kUsage =
    "usage: prefs [--prefs PATH] list | get KEY | set KEY INT | set-float KEY X | set-string KEY TEXT | reset\n";

template <typename T>
std::optional<T> ParseExactly(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12x" parses as 12 with `end` at
    // the x and is refused here. 2147483648 is refused as an int through `error`, being one above
    // the largest.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

std::string FormatValue(const PreferenceValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    if (const auto* number = std::get_if<float>(&value)) {
        // The shortest form of a float needs at most nine significant digits, plus sign, point and
        // exponent, so 32 characters are enough.
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, *number);  // shortest exact form
        return std::string(buffer, result.ptr);
    }
    return std::to_string(std::get<std::int32_t>(value));
}

// Keeps one entry per line in `list` whatever the key or text holds.
std::string EscapeForLine(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            // Doubled so that a backslash followed by a t in the text stays distinct from an
            // escaped tab.
            case '\\':
                escaped += "\\\\";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

int BadArguments(std::ostream& err, const std::string& problem) {
    err << "prefs: " << problem << "\n" << kUsage;
    return kBadArguments;
}

int Save(PreferenceStore& store, std::ostream& err) {
    // Tested before Flush, which reports success when nothing is pending: a reset on an empty
    // store without a usable file would otherwise pass as saved.
    if (!store.IsPersistent()) {
        err << "prefs: the change was not saved (no usable preference file)\n";
        return kFailed;
    }
    // No message is needed here, since the store reports a failed commit to the same stream.
    return store.Flush() ? kDone : kFailed;
}

int List(const PreferenceStore& store, std::ostream& out) {
    for (const auto& entry : store.Entries()) {
        // Tabs inside keys and texts are escaped, so each line has exactly two real ones and can
        // be split on them.
        out << EscapeForLine(entry.key) << '\t' << KindName(entry.kind) << '\t'
            << EscapeForLine(FormatValue(entry.value)) << '\n';
    }
    return kDone;
}

int Get(const PreferenceStore& store, const std::string& key, std::ostream& out, std::ostream& err) {
    const auto value = store.Value(key);
    if (!value) {
        err << "prefs: no key \"" << key << "\" in " << store.File().string() << "\n";
        return kFailed;
    }
    // Text is written unescaped, unlike in List, so a value with line breaks takes several lines.
    out << FormatValue(*value) << '\n';
    return kDone;
}

// Runs the subcommand in `words` (its name first) once the arguments have been checked.
int Run(std::span<const std::string> words, const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    // The caller has already turned away an empty list, so the first word exists.
    const std::string_view command = words[0];
    const auto expect = [&](std::size_t count) { return words.size() == count + 1; };
    // Also guarantees that words[1] and words[2] exist wherever they are used below. The count
    // leaves out the command's name: "set volume 5" has three words and passes expect(2).
    if (!(command == "list" && expect(0)) && !(command == "get" && expect(1)) && !(command == "reset" && expect(0)) &&
        !((command == "set" || command == "set-float" || command == "set-string") && expect(2))) {
        return BadArguments(err, "unknown command or wrong number of arguments: \"" + std::string(command) + "\"");
    }
    std::optional<std::int32_t> integer;
    std::optional<float> real;
    if (command == "set" && !(integer = ParseExactly<std::int32_t>(words[2]))) {
        return BadArguments(err, "\"" + words[2] + "\" is not a 32-bit integer");
    }
    // from_chars accepts "inf" and "nan" as floats, so they need a test of their own.
    if (command == "set-float" && (!(real = ParseExactly<float>(words[2])) || !std::isfinite(*real))) {
        return BadArguments(err, "\"" + words[2] + "\" is not a finite 32-bit float");
    }

    // Even list and get open the file this way, so they create it when it is missing.
    const auto store = PreferenceStore::Open(file, err);
    if (command == "list") {
        return List(*store, out);
    }
    if (command == "get") {
        return Get(*store, words[1], out, err);
    }
    if (command == "set") {
        store->SetInt(words[1], *integer);
    } else if (command == "set-float") {
        store->SetFloat(words[1], *real);
    } else if (command == "set-string") {
        store->SetString(words[1], words[2]);
    } else {
        // The check at the top leaves only reset for this branch.
        store->DeleteAll();
    }
    return Save(*store, err);
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::span<const std::string> words(args);
    // The leading "prefs" is optional: "prefs list" and "list" do the same.
    if (!words.empty() && words[0] == "prefs") {
        words = words.subspan(1);
    }
    std::filesystem::path file = PreferenceStore::DefaultPath();
    // Recognised only ahead of the subcommand; after it, the option counts as extra words and Run
    // refuses the command.
    if (!words.empty() && words[0] == "--prefs") {
        if (words.size() < 2 || words[1].empty()) {
            return BadArguments(err, "--prefs needs a file path");
        }
        file = words[1];
        words = words.subspan(2);
    }
    if (words.empty()) {
        return BadArguments(err, "no command given");
    }
    return Run(words, file, out, err);
}

}  // namespace engine
