/*
 * Keeps preferences in a map that answers every read, and queues unsaved changes in a second map
 * that Commit writes to SQLite. Opening goes through Attach, which ends in one of three ways:
 * Adopt takes over the opened database, RunFromMemory leaves the file alone for a later try, or
 * ReplaceDamagedFile moves it aside and starts a new one. A null database_ means there is no file
 * to write to at present, and Commit then calls Attach again now and then unless refused_ is set.
 * Changes stay queued when a commit fails, so the next one carries them.
 */
#include "platform/prefs/PreferenceStore.h"

#include "platform/core/PrintableText.h"
#include "platform/prefs/PreferenceRevision.h"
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

// Counts calls to Commit that have changes to save but no open database, not frames. After an
// attempt to open, the next 30 such calls return false at once and the 31st tries again.
constexpr int kCommitsBetweenOpens = 30;

// An unset variable reads as empty, so callers have one case to test. The view points into the
// environment itself, so copy it before anything changes the variable.
std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Tries HOME, then the user database, then the current directory, so a user id without an entry
// there still gets a folder. HOME set to nothing counts as unset.
fs::path HomeFolder() {
    if (const auto home = Environment("HOME"); !home.empty()) {
        return fs::path(home);
    }
    const passwd* user = getpwuid(getuid());
    return user != nullptr && user->pw_dir != nullptr ? fs::path(user->pw_dir) : fs::current_path();
}

// Floats compare by bits so that writing -0 over 0, or NaN over NaN, behaves like any other value.
bool SameValue(const PreferenceValue& a, const PreferenceValue& b) {
    // Int 1 and float 1 are different values here, and equal kinds are what keeps the std::get
    // below from throwing.
    if (a.index() != b.index()) {
        return false;
    }
    // With == a NaN would never equal itself and would queue a commit on every write, while -0
    // would equal 0 and the new sign would be lost.
    if (const float* x = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

// Diagnostics are one line each of valid UTF-8, whatever SQLite's message or the file name contains.
void WriteLine(std::ostream& diagnostics, const std::string& line) {
    std::string text = ValidUtf8(line);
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
        // symlink_status does not follow links, so a dangling link also counts as a used name and
        // the rename below does not replace it.
        const auto type = fs::symlink_status(aside, error).type();
        if (type == fs::file_type::not_found) {
            break;
        }
        // The name cannot be examined, and higher numbers would most likely fare no better, so the
        // search ends here. The caller puts `error` in its message.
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
        // SQLite finds these files by the database's name plus the suffix, so prefs.db-wal has to
        // become prefs.db.damaged-1-wal to stay with its database.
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
    // Reached only with a number cast to the enum that matches none of its names.
    return "?";
}

fs::path PreferenceStore::DefaultPath() {
    const fs::path dataHome(Environment("XDG_DATA_HOME"));
    // An empty path is not absolute, so this one test covers a variable that is unset, empty or
    // relative.
    const fs::path base = dataHome.is_absolute() ? dataHome : HomeFolder() / ".local" / "share";
    return base / "stillshot" / "prefs.db";
}

std::optional<std::string> PreferenceStore::NotARegularFile(const fs::path& file) {
    std::error_code error;
    switch (fs::status(file, error).type()) {
        // A missing file is acceptable because opening creates it. status follows links, so a link
        // is judged by what it points to.
        case fs::file_type::not_found:
        case fs::file_type::regular:
            return std::nullopt;
        case fs::file_type::directory:
            return "a directory";
        case fs::file_type::fifo:
            return "a FIFO";
        case fs::file_type::socket:
            return "a socket";
        case fs::file_type::character:
            return "a character device";
        case fs::file_type::block:
            return "a block device";
        case fs::file_type::none:
            // Its type cannot be found out (a folder on the way cannot be searched): the open
            // that follows reports why, and nothing is renamed.
            return std::nullopt;
        default:
            return "not a regular file";
    }
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const fs::path& file, std::ostream& diagnostics) {
    auto store = std::unique_ptr<PreferenceStore>(new PreferenceStore(file, &diagnostics));
    if (const auto what = NotARegularFile(file)) {
        // Makes every later Commit return before it reaches Attach, so whatever is at this path is
        // neither opened nor renamed.
        store->refused_ = true;
        store->Report("not a regular file (" + *what +
                      "); preferences are kept in memory only and will not be saved");
        return store;
    }
    // The result can be ignored: when attaching fails the store still works from memory, and the
    // reason has been reported.
    store->Attach(true);
    return store;
}

// The empty path makes Commit drop its queue and report success, and the null stream keeps Report
// silent.
std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
    return std::unique_ptr<PreferenceStore>(new PreferenceStore({}, nullptr));
}

PreferenceStore::PreferenceStore(fs::path file, std::ostream* diagnostics)
    : file_(std::move(file)), diagnostics_(diagnostics) {
    PreferenceRevision::Note();
}

void PreferenceStore::Report(const std::string& text) const {
    if (diagnostics_ != nullptr) {
        WriteLine(*diagnostics_, "prefs: " + file_.string() + ": " + text);
    }
}

bool PreferenceStore::Attach(bool startingUp) {
    std::error_code error;
    // create_directories returns false both when the folder already exists and when it fails, so
    // only `error` tells the two apart.
    if (file_.has_parent_path() && !fs::create_directories(file_.parent_path(), error) && error) {
        RunFromMemory("cannot create folder " + file_.parent_path().string() + " (" + error.message() + ")",
                      startingUp);
        return false;
    }
    std::string damage;
    try {
        PreferenceMap fileValues;
        // startingUp also serves as waitForLock: opening may wait for another process at start-up,
        // but a retry from Commit fails at once when the file is locked.
        auto database = PreferenceDatabase::Open(file_, true, fileValues, startingUp);
        if (database->IsReadOnly()) {
            // On a retry, memory already holds what the game has been using, so the file's values
            // are taken only at start-up. Setting savedValues_ here also stops RunFromMemory from
            // reading the file a second time.
            if (startingUp) {
                values_ = std::move(fileValues);
                PreferenceRevision::Note();
                savedValues_ = true;
            }
            RunFromMemory("the file cannot be written", startingUp);
            return false;
        }
        Adopt(std::move(database), std::move(fileValues));
        return true;
    } catch (const DamagedPreferenceFile& e) {
        damage = e.what();
    } catch (const sqlite::Error& e) {
        // Separates trouble that may pass, such as a lock or a full disk, from damage. Only damage
        // may go on to ReplaceDamagedFile, which renames the file.
        if (!e.IsDamage()) {
            RunFromMemory(e.what(), startingUp);
            return false;
        }
        damage = e.what();
    }
    ReplaceDamagedFile(damage, startingUp);
    // The replacement can fail too, so the pointer decides whether the store is persistent.
    return database_ != nullptr;
}

// The file's values, with every change made in memory since on top.
void PreferenceStore::Adopt(std::unique_ptr<PreferenceDatabase> database, PreferenceMap fileValues) {
    // Follows the order a commit uses: the clear first, then the single changes. With a=1 and b=2
    // in the file, and a=5 and a deletion of b pending, the result is a=5 alone. The queue is left
    // as it is, because the file does not have these changes until Commit writes them.
    if (pendingDeleteAll_) {
        fileValues.clear();
    }
    for (const auto& [key, value] : pending_) {
        if (value) {
            fileValues.insert_or_assign(key, *value);
        } else {
            fileValues.erase(key);
        }
    }
    values_ = std::move(fileValues);
    PreferenceRevision::Note();
    database_ = std::move(database);
    // Nothing is pending when Open attaches, so success at start-up sets this. A later attach
    // keeps it if it was already set.
    savedValues_ = savedValues_ || pending_.empty();
}

void PreferenceStore::RunFromMemory(const std::string& why, bool startingUp) {
    database_.reset();
    if (!startingUp) {
        return;  // said once at start-up; retries stay quiet
    }
    // Still false when the normal open failed before giving any values, so a plain read is tried
    // before settling for defaults.
    if (!savedValues_) {
        std::error_code error;
        if (fs::exists(file_, error)) {
            try {
                PreferenceDatabase::ReadOnly(file_, values_);
                savedValues_ = true;
            } catch (const std::runtime_error&) {
                // Drops anything a failed read may have put in the map, so the store starts from
                // defaults and not from part of a file.
                values_.clear();
            }
            PreferenceRevision::Note();
        }
    }
    Report("cannot use the file (" + why + "); preferences are kept in memory, " +
           (savedValues_ ? "starting from the values saved in it" : "starting from defaults") +
           ", and saving will be tried again");
}

void PreferenceStore::ReplaceDamagedFile(const std::string& damage, bool startingUp) {
    // The connection has to go before the rename: an open file keeps its handle under the new
    // name, and writes would follow it there.
    database_.reset();
    std::error_code error;
    const auto aside = SetAside(file_, error);
    if (!aside) {
        // The damaged file is still in place, so each retry would only meet it again. Refusing the
        // path ends the attempts.
        refused_ = true;
        Report(damage + "; could not move it aside (" + error.message() +
               "); preferences are kept in memory only and will not be saved");
        return;
    }
    const std::string moved = damage + "; moved it to " + aside->string();
    try {
        PreferenceMap ignored;
        auto database = PreferenceDatabase::Open(file_, true, ignored, startingUp);
        if (database->IsReadOnly()) {
            // Caught just below, so a new file that is read-only is handled like one that could
            // not be created.
            throw std::runtime_error("the new file cannot be written");
        }
        database_ = std::move(database);
    } catch (const std::runtime_error& e) {
        Report(moved + "; cannot create a new file (" + e.what() +
               "); preferences are kept in memory, and saving will be tried again");
        return;
    }
    // Only Open attaches with startingUp set, when the store holds no values yet, so there is
    // nothing to carry over.
    if (startingUp) {
        Report(moved + " and started from defaults");
        return;
    }
    // Everything the game holds goes into the new file.
    pendingDeleteAll_ = true;
    // values_ already reflects each queued change, so the queue can be rebuilt from it. Deletions
    // need no entry, since the table is cleared first.
    pending_.clear();
    for (const auto& [key, value] : values_) {
        pending_.emplace(key, value);
    }
    Report(moved + " and saves what is in memory to a new file");
}

// The result of this last save is lost here, so a caller that must know whether it worked calls
// Flush itself beforehand.
PreferenceStore::~PreferenceStore() {
    Flush();
    PreferenceRevision::Note();
}

template <typename T>
const T* PreferenceStore::Find(std::string_view key) const {
    // A key of another kind gives null just like an absent one, which is how the getters reach
    // their default. The pointer leads into the map and is good only until that entry is changed
    // or removed.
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
    // Replaces an earlier change to the same key, so setting 1 and then 2 within a frame writes
    // only 2. The value is copied because values_ takes the original below.
    pending_.insert_or_assign(std::string(key), value);
    PreferenceRevision::Note();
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
    PreferenceRevision::Note();
    // Queued even if the key was set only since the last commit, because the file may hold an
    // older value under it.
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

void PreferenceStore::DeleteAll() {
    if (values_.empty()) {
        return;  // whatever is pending already leaves the file empty
    }
    values_.clear();
    PreferenceRevision::Note();
    // Earlier changes no longer matter once the table is cleared. Later ones are queued afresh and
    // applied after the clear, so DeleteAll followed by setting a=1 leaves just a=1.
    pending_.clear();
    pendingDeleteAll_ = true;
}

bool PreferenceStore::CommitFrame() { return Commit(false); }

bool PreferenceStore::Flush() { return Commit(true); }

bool PreferenceStore::Commit(bool final) {
    if (!HasPendingChanges()) {
        return true;
    }
    if (file_.empty()) {
        pending_.clear();  // an in-memory store has nothing to save
        pendingDeleteAll_ = false;
        return true;
    }
    if (refused_) {
        return false;
    }
    // The countdown starts at 0, so the first commit with changes tries to open at once. A final
    // save skips the countdown and always tries.
    if (database_ == nullptr) {
        // Opening costs an integrity check, so a store running from memory tries only now and then.
        if (!final && attachCountdown_-- > 0) {
            return false;
        }
        // Set before the attempt, so a failed one also starts a new pause.
        attachCountdown_ = kCommitsBetweenOpens;
        if (!Attach(false)) {
            return false;
        }
        Report("the file can be used again; saving");
    }
    // Runs at most twice. If the first attempt finds damage and a new file can be made, the second
    // writes all of memory to it; damage found again is reported like any other failure.
    for (int attempt = 0;; ++attempt) {
        try {
            database_->Commit(pendingDeleteAll_, pending_, final);
            reportedCommitFailure_ = false;
            break;
        } catch (const sqlite::Error& e) {
            if (e.IsDamage() && attempt == 0) {
                // Damage the checks at open did not see: every later commit would fail the same way.
                ReplaceDamagedFile(e.what(), false);
                if (database_ != nullptr) {
                    continue;
                }
            }
            ReportCommitFailure(e.what());
            return false;
        } catch (const std::runtime_error& e) {
            ReportCommitFailure(e.what());
            return false;
        }
    }
    // Reached only when the transaction went through. A commit that throws has been rolled back,
    // so its changes must stay queued.
    pending_.clear();
    pendingDeleteAll_ = false;
    return true;
}

// Reported once per run of failures; the changes stay pending for the next attempt.
void PreferenceStore::ReportCommitFailure(const std::string& why) {
    if (!reportedCommitFailure_) {
        Report("cannot save changes (" + why + "); will retry");
    }
    reportedCommitFailure_ = true;
}

// After DeleteAll the queue is empty but the table still has to be cleared, so the flag counts by
// itself.
bool PreferenceStore::HasPendingChanges() const { return pendingDeleteAll_ || !pending_.empty(); }

bool PreferenceStore::IsPersistent() const { return database_ != nullptr; }

bool PreferenceStore::HasSavedValues() const { return savedValues_; }

const fs::path& PreferenceStore::File() const { return file_; }

}  // namespace engine
