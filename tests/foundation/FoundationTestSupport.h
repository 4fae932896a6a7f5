#pragma once
// Test scaffolding for the foundation: a private data folder and a fixed local clock, a
// private preference store, and a capture of the debug console.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "platform/resources/Resources.h"
#include "platform/system/Application.h"

namespace engine::testing {

// 2024-01-02 15:04:05 local time.
inline LocalDateTime FixedMoment() {
    using namespace std::chrono;
    return local_days(year(2024) / January / 2) + hours(15) + minutes(4) + seconds(5);
}

// Points the application at a temp data folder, a fixed clock and a test product name, and
// a fresh in-memory preference store; puts everything back afterwards.
class ScopedApplication {
public:
    ScopedApplication() {
        Application::SetPersistentDataPath(folder_.path());
        previousClock_ = Application::SetDateTimeSource([this] { return now; });
        previousName_ = Application::productName();
        Prefs::SetCurrent(store_.get());
    }
    ~ScopedApplication() {
        Prefs::SetCurrent(nullptr);
        Application::SetProductName(previousName_);
        Application::SetDateTimeSource(previousClock_);
        Application::SetPersistentDataPath({});
    }
    ScopedApplication(const ScopedApplication&) = delete;
    ScopedApplication& operator=(const ScopedApplication&) = delete;

    const std::filesystem::path& dataFolder() const { return folder_.path(); }
    PreferenceStore& prefs() { return *store_; }
    LocalDateTime now = FixedMoment();

private:
    TempFolder folder_;
    std::unique_ptr<PreferenceStore> store_ = PreferenceStore::InMemory();
    Application::DateTimeSource previousClock_;
    std::string previousName_;
};

// Resources come only from what a test adds: the root is an empty temp folder while this lives.
class ScopedResources {
public:
    ScopedResources() : savedRoot_(Resources::root()) {
        Resources::Clear();
        Resources::SetRoot(folder_.path());
    }
    ~ScopedResources() {
        Resources::Clear();
        Resources::SetRoot(savedRoot_);
    }
    ScopedResources(const ScopedResources&) = delete;
    ScopedResources& operator=(const ScopedResources&) = delete;

private:
    std::filesystem::path savedRoot_;
    TempFolder folder_;
};

// Collects what reaches the debug console while it lives.
class CapturedConsole {
public:
    CapturedConsole() {
        previous_ = Debug::SetSink([this](LogLevel level, const std::string& message) {
            entries.push_back({level, message});
        });
    }
    ~CapturedConsole() { Debug::SetSink(previous_); }
    CapturedConsole(const CapturedConsole&) = delete;
    CapturedConsole& operator=(const CapturedConsole&) = delete;

    struct Entry {
        LogLevel level;
        std::string message;
    };
    std::vector<Entry> entries;

private:
    Debug::Sink previous_;
};

}  // namespace engine::testing
