/*
 * Keeps a few replaceable settings for each engine and falls back to the platform where one is
 * unset. OpenURL checks an address first and only then hands it to the installed opener or to
 * xdg-open, so a replacement opener receives nothing that failed the check. The setters for the
 * opener and the clock return the previous function, which lets a caller put it back afterwards.
 */
#include "platform/system/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

#include "platform/core/Debug.h"
#include "platform/core/EngineLocal.h"

extern char** environ;

namespace engine {
namespace {

// An empty path or an empty function means "use the platform's own"; the accessors test for that
// on each call.
struct State {
    std::string productName = "stillshot";
    std::filesystem::path dataPathOverride;
    Application::UrlOpener opener;
    Application::DateTimeSource clock;
};

State& TheState() { return EngineLocal<State>(); }

// The folder name is fixed here, so SetProductName does not move the user's data.
std::filesystem::path UserDataFolder() {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "stillshot";
    const char* home = std::getenv("HOME");
    // With HOME unset or empty the result is relative to the working directory:
    // ./.local/share/stillshot.
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "stillshot";
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    // The length test must come first: std::equal reads prefix.size() characters of text without
    // checking its end.
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // std::tolower is undefined for negative values, which a plain char holds for
               // non-ASCII bytes where char is signed.
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// For messages: control characters would break the console line or forge another one.
std::string Printable(std::string_view text) {
    std::string shown(text);
    for (char& c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up are kept, so UTF-8 text stays readable; "a\nb" becomes "a?b".
        if (byte < 0x20 || byte == 0x7f) c = '?';
    }
    return shown;
}

// Starts xdg-open directly (no shell sees the address) and reaps it in the background so it
// never lingers as a zombie; the game does not wait for the browser.
bool OpenWithSystemBrowser(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    // The argument array takes non-const char pointers and must end with a null, hence the local
    // string copies.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // Returns the error number itself rather than setting errno. Zero means the process was
    // started, not that a page opened.
    const int error = posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ);
    if (error != 0) {
        Debug::LogWarning("Could not start xdg-open to open " + url + ": " + std::strerror(error));
        return false;
    }
    // The pid is captured by value because this function returns before the thread is done.
    std::thread([child] {
        int status = 0;
        // A signal can interrupt the wait, so EINTR retries; any other failure ends the loop.
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace

const std::string& Application::productName() { return TheState().productName; }

void Application::SetProductName(std::string name) { TheState().productName = std::move(name); }

std::filesystem::path Application::persistentDataPath() {
    const State& state = TheState();
    return state.dataPathOverride.empty() ? UserDataFolder() : state.dataPathOverride;
}

void Application::SetPersistentDataPath(std::filesystem::path folder) {
    TheState().dataPathOverride = std::move(folder);
}

bool Application::IsWebAddress(std::string_view url) {
    std::string_view rest;
    if (StartsWithIgnoringCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithIgnoringCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == '/') return false;  // no host
    // Scans the whole address, not just the host. Non-ASCII bytes pass, since the unsigned cast
    // keeps them above 0x20.
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

bool Application::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Debug::LogWarning("Refused to open \"" + Printable(url) +
                          "\": only http:// and https:// addresses without spaces or control characters are opened.");
        return false;
    }
    const UrlOpener& opener = TheState().opener;
    return opener ? opener(url) : OpenWithSystemBrowser(url);
}

Application::UrlOpener Application::SetUrlOpener(UrlOpener opener) {
    return std::exchange(TheState().opener, std::move(opener));
}

LocalDateTime Application::Now() {
    const DateTimeSource& clock = TheState().clock;
    return clock ? clock() : DeviceLocalNow();
}

Application::DateTimeSource Application::SetDateTimeSource(DateTimeSource source) {
    return std::exchange(TheState().clock, std::move(source));
}

}  // namespace engine
