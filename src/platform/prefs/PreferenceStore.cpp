#include "platform/prefs/PreferenceStore.h"

#include "platform/prefs/Sqlite.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

fs::path HomeFolder() {
    if (const auto home = Environment("HOME"); !home.empty()) {
        return fs::path(home);
    }
    const passwd* user = getpwuid(getuid());
    return user != nullptr && user->pw_dir != nullptr ? fs::path(user->pw_dir) : fs::current_path();
}

// Floats compare by bits so that writing -0 over 0, or NaN over NaN, behaves like any other value.
bool SameValue(const PreferenceValue& a, const PreferenceValue& b) {
    if (a.index() != b.index()) {
        return false;
    }
    if (const float* x = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

// Diagnostics are one line each, whatever SQLite's message or the file name contains.
void WriteLine(std::ostream& diagnostics, std::string text) {
    std::ranges::replace_if(
        text, [](char c) { return c == '\n' || c == '\r'; }, ' ');
    diagnostics << text << '\n';
}

// Moves a damaged file, with its journal files, to "<name>.damaged-N" for the first N not yet used.
std::optional<fs::path> SetAside(const fs::path& file, std::error_code& error) {
    fs::path aside;
    for (int n = 1;; ++n) {
        aside = file;
        aside += ".damaged-" + std::to_string(n);
        const auto type = fs::symlink_status(aside, error).type();
        if (type == fs::file_type::not_found) {
            break;
        }
        if (type == fs::file_type::none) {
            return std::nullopt;
        }
    }
    error.clear();
    fs::rename(file, aside, error);
    if (error) {
        return std::nullopt;
    }
    // A journal left next to the new file would be replayed into it.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        fs::path from = file, to = aside;
        from += suffix;
        to += suffix;
        std::error_code ignored;
        if (fs::exists(from, ignored)) {
            fs::rename(from, to, ignored);
        }
    }
    return aside;
}

}  // namespace

std::string_view KindName(PreferenceKind kind) {
    switch (kind) {
        case PreferenceKind::Int:
            return "int";
        case PreferenceKind::Float:
            return "float";
        case PreferenceKind::String:
            return "string";
    }
    return "?";
}

fs::path PreferenceStore::DefaultPath() {
    const fs::path dataHome(Environment("XDG_DATA_HOME"));
    const fs::path base = dataHome.is_absolute() ? dataHome : HomeFolder() / ".local" / "share";
    return base / "stillshot" / "prefs.db";
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const fs::path& file, std::ostream& diagnostics) {
    const auto inMemory = [&](PreferenceMap values, const std::string& why) {
        WriteLine(diagnostics, "prefs: " + file.string() + ": " + why +
                                   "; preferences are kept in memory only and will not be saved");
        return std::unique_ptr<PreferenceStore>(new PreferenceStore({}, nullptr, std::move(values), &diagnostics));
    };
    const auto opened = [&](std::unique_ptr<PreferenceDatabase> database, PreferenceMap values) {
        return std::unique_ptr<PreferenceStore>(
            new PreferenceStore(file, std::move(database), std::move(values), &diagnostics));
    };

    std::error_code error;
    if (file.has_parent_path() && !fs::create_directories(file.parent_path(), error) && error) {
        return inMemory({}, "cannot create folder " + file.parent_path().string() + " (" + error.message() + ")");
    }
    std::string damage;
    if (fs::exists(file, error)) {
        try {
            PreferenceMap values;
            auto database = PreferenceDatabase::Open(file, false, values);
            if (database->IsReadOnly()) {
                return inMemory(std::move(values), "the file is read-only");
            }
            return opened(std::move(database), std::move(values));
        } catch (const sqlite::Error& e) {
            if (e.IsBusy()) {
                return inMemory({}, std::string("the file is locked by another process (") + e.what() + ")");
            }
            damage = e.what();
        } catch (const std::runtime_error& e) {
            damage = e.what();
        }
    }

    std::string movedNote;
    if (!damage.empty()) {
        const auto aside = SetAside(file, error);
        if (!aside) {
            return inMemory({}, damage + "; could not move it aside (" + error.message() + ")");
        }
        movedNote = damage + "; moved it to " + aside->string() + " and started from defaults";
    }
    try {
        PreferenceMap values;
        auto database = PreferenceDatabase::Open(file, true, values);
        if (!movedNote.empty()) {
            WriteLine(diagnostics, "prefs: " + file.string() + ": " + movedNote);
        }
        return opened(std::move(database), std::move(values));
    } catch (const std::runtime_error& e) {
        const std::string why = std::string("cannot create the file (") + e.what() + ")";
        return inMemory({}, movedNote.empty() ? why : movedNote + "; " + why);
    }
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
    return std::unique_ptr<PreferenceStore>(new PreferenceStore({}, nullptr, {}, nullptr));
}

PreferenceStore::PreferenceStore(fs::path file, std::unique_ptr<PreferenceDatabase> database, PreferenceMap values,
                                 std::ostream* diagnostics)
    : file_(std::move(file)), database_(std::move(database)), diagnostics_(diagnostics), values_(std::move(values)) {}

PreferenceStore::~PreferenceStore() { Flush(); }

template <typename T>
const T* PreferenceStore::Find(std::string_view key) const {
    const auto found = values_.find(key);
    return found != values_.end() ? std::get_if<T>(&found->second) : nullptr;
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto* value = Find<std::int32_t>(key);
    return value != nullptr ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto* value = Find<float>(key);
    return value != nullptr ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto* value = Find<std::string>(key);
    return value != nullptr ? *value : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.contains(key); }

std::optional<PreferenceValue> PreferenceStore::Value(std::string_view key) const {
    const auto found = values_.find(key);
    return found != values_.end() ? std::optional(found->second) : std::nullopt;
}

std::vector<PreferenceStore::Entry> PreferenceStore::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        entries.push_back({key, KindOf(value), value});
    }
    return entries;
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }

void PreferenceStore::SetFloat(std::string_view key, float value) { Set(key, value); }

void PreferenceStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

// Rewriting an unchanged value queues nothing, so a game that writes the same key every frame
// does not cost a commit every frame.
void PreferenceStore::Set(std::string_view key, PreferenceValue value) {
    const auto found = values_.find(key);
    if (found != values_.end() && SameValue(found->second, value)) {
        return;
    }
    pending_.insert_or_assign(std::string(key), value);
    if (found != values_.end()) {
        found->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return;
    }
    values_.erase(found);
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

void PreferenceStore::DeleteAll() {
    if (values_.empty()) {
        return;  // whatever is pending already leaves the file empty
    }
    values_.clear();
    pending_.clear();
    pendingDeleteAll_ = true;
}

bool PreferenceStore::CommitFrame() { return Flush(); }

bool PreferenceStore::Flush() {
    if (!HasPendingChanges()) {
        return true;
    }
    if (database_ != nullptr) {
        try {
            database_->Commit(pendingDeleteAll_, pending_);
            reportedCommitFailure_ = false;
        } catch (const std::runtime_error& e) {
            // Reported once per run of failures; the changes stay pending for the next attempt.
            if (!reportedCommitFailure_ && diagnostics_ != nullptr) {
                WriteLine(*diagnostics_,
                          "prefs: " + file_.string() + ": cannot save changes (" + e.what() + "); will retry");
            }
            reportedCommitFailure_ = true;
            return false;
        }
    }
    pending_.clear();
    pendingDeleteAll_ = false;
    return true;
}

bool PreferenceStore::HasPendingChanges() const { return pendingDeleteAll_ || !pending_.empty(); }

bool PreferenceStore::IsPersistent() const { return database_ != nullptr; }

const fs::path& PreferenceStore::File() const { return file_; }

}  // namespace engine
