/*
 * Checks one subcommand and its arguments, then reads or edits a preference file. TakeWords keeps
 * the words and any parsed number in members, Open builds the store from the chosen path, and Work
 * picks the action by the first word. Work needs both to have run first, since it uses the words,
 * the numbers and the store without testing them. Edits go into the store and reach the file
 * through Save, whose result becomes the exit code.
 */
#include "PrefsCommand.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <string_view>

#include "platform/core/PrintableText.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

std::string FormatValue(const engine::PreferenceValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    if (const auto* number = std::get_if<float>(&value)) {
        // Even a long case such as -1.1754944e-38 takes 14 characters, so the result's error code
        // needs no look. No terminating zero is written, so the string is built from both ends.
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, *number);  // shortest exact form
        return std::string(buffer, result.ptr);
    }
    return std::to_string(std::get<std::int32_t>(value));
}

// Keeps one entry per line in `list` whatever the key or text holds, in valid UTF-8.
std::string EscapeForLine(std::string_view text) { return engine::Printable(text); }

// How many words follow each subcommand.
std::optional<size_t> ArgumentCount(std::string_view command) {
    if (command == "list" || command == "reset") return 0;
    if (command == "get") return 1;
    if (command == "set" || command == "set-float" || command == "set-string") return 2;
    // No count, as opposed to a count of 0, marks a word that is not a subcommand.
    return std::nullopt;
}

}  // namespace

PrefsCommand::PrefsCommand() : Command("prefs"), file_(engine::PreferenceStore::DefaultPath()) {}

// Defined here because destroying store_ needs the full PreferenceStore type, which the header
// only declares.
PrefsCommand::~PrefsCommand() = default;

void PrefsCommand::DeclareOptions(OptionParser& options) {
    options.Add("--prefs", [this](const std::string& value) -> std::optional<std::string> {
        if (value.empty()) return "--prefs needs a file path";
        file_ = value;
        return std::nullopt;
    });
}

std::optional<std::string> PrefsCommand::TakeWords(const std::vector<std::string>& words) {
    if (words.empty()) return "no command given";
    const auto count = ArgumentCount(words[0]);
    // The count leaves out the subcommand itself: `set KEY 5` is 3 words, 2 + 1. An unknown word
    // stops at the first test, before the empty count is read.
    if (!count || words.size() != *count + 1) {
        return "unknown command or wrong number of arguments: \"" + words[0] + "\"";
    }
    if (words[0] == "set") {
        std::int32_t value = 0;
        if (!ParseNumber(words[2], value)) return "\"" + words[2] + "\" is not a 32-bit integer";
        integer_ = value;
    }
    if (words[0] == "set-float") {
        float value = 0;
        // Text that parses as infinity or NaN is still refused here.
        if (!ParseNumber(words[2], value) || !std::isfinite(value)) {
            return "\"" + words[2] + "\" is not a finite 32-bit float";
        }
        real_ = value;
    }
    // Reached only when every check has passed, so Work can index the arguments its subcommand
    // needs.
    words_ = words;
    return std::nullopt;
}

void PrefsCommand::PrintUsage(std::ostream& stream) const {
    stream << "usage: prefs [--prefs PATH] list | get KEY | set KEY INT | set-float KEY X | set-string KEY TEXT | reset\n";
}

void PrefsCommand::Open(std::ostream& err) {
    if (const auto what = engine::PreferenceStore::NotARegularFile(file_)) {
        throw BadInput(file_.string() + ": " + *what + ", not a regular file");
    }
    store_ = engine::PreferenceStore::Open(file_, err);
}

int PrefsCommand::Work(std::ostream& out, std::ostream& err) {
    const std::string& command = words_[0];
    if (command == "list") return List(out);
    if (command == "get") return Get(out, err);
    if (command == "set") {
        store_->SetInt(words_[1], *integer_);
    } else if (command == "set-float") {
        store_->SetFloat(words_[1], *real_);
    } else if (command == "set-string") {
        store_->SetString(words_[1], words_[2]);
    } else {
        // Only `reset` is left here, as TakeWords admits no other word.
        store_->DeleteAll();
    }
    return Save(err);
}

// A file that could not be read as it was (set aside, or unusable) has had its reason reported
// while opening; its listing, empty or not, is then not what the file holds.
int PrefsCommand::List(std::ostream& out) const {
    for (const auto& entry : store_->Entries()) {
        out << EscapeForLine(entry.key) << '\t' << engine::KindName(entry.kind) << '\t'
            << EscapeForLine(FormatValue(entry.value)) << '\n';
    }
    return store_->HasSavedValues() ? kExitDone : kExitFailed;
}

int PrefsCommand::Get(std::ostream& out, std::ostream& err) const {
    const auto value = store_->Value(words_[1]);
    if (!value) {
        // The complaint goes to err, so out carries either the bare value or nothing.
        err << Prefix() << "no key \"" << engine::Printable(words_[1]) << "\" in "
            << engine::ValidUtf8(store_->File().string()) << "\n";
        return kExitFailed;
    }
    out << engine::ValidUtf8(FormatValue(*value)) << '\n';
    return kExitDone;
}

int PrefsCommand::Save(std::ostream& err) {
    // Tested before flushing: without a usable file the edit lives only in memory, and the command
    // must not report success.
    if (!store_->IsPersistent()) {
        err << Prefix() << "the change was not saved (no usable preference file)\n";
        return kExitFailed;
    }
    return store_->Flush() ? kExitDone : kExitFailed;
}
