#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/system/DateTime.h"

namespace engine {

// Facts about the running application and the few things it asks of the device: where user
// data lives, the local calendar date-time, and opening a web address in the browser. What is
// set here is the current engine's.
class Application {
public:
    using UrlOpener = std::function<bool(const std::string& url)>;
    using DateTimeSource = std::function<LocalDateTime()>;

    Application() = delete;

    static const std::string& productName();
    static void SetProductName(std::string name);

    // $XDG_DATA_HOME/stillshot, else ~/.local/share/stillshot, unless overridden.
    static std::filesystem::path persistentDataPath();
    // An empty path goes back to the user's data folder.
    static void SetPersistentDataPath(std::filesystem::path folder);

    // Opens an http:// or https:// address in the browser; refuses anything else with a
    // warning on the debug console. True when the opener took the address.
    static bool OpenURL(const std::string& url);
    static bool IsWebAddress(std::string_view url);
    // Replaces what starts the browser (tests); null restores the system browser. Returns the previous one.
    static UrlOpener SetUrlOpener(UrlOpener opener);

    // The device's local date-time: a calendar date, not game time.
    static LocalDateTime Now();
    // Null restores the device clock. Returns the previous source.
    static DateTimeSource SetDateTimeSource(DateTimeSource source);
};

}  // namespace engine
