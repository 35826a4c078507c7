/*
 * Turns locale strings into the game's `Language`, hands web addresses to the system, and wraps
 * two services that do something on one kind of build only. Both the environment lookup and any
 * caller with a code go through `language_from_code`, so there is one table of accepted spellings.
 * `open_url` checks an address before it records or starts anything.
 */
#include "engine/Platform.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include "engine/WebCalls.h"
#else
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace eng {

Language language_from_code(const std::string& code) {
    // Two letters are enough: "fr_FR.UTF-8" becomes "fr", and an empty code stays empty and ends
    // as `Other`.
    std::string c = code.substr(0, 2);
    std::transform(c.begin(), c.end(), c.begin(),
                   [](unsigned char ch) { return std::tolower(ch); });
    if (c == "en")
        return Language::English;
    if (c == "fr")
        return Language::French;
    if (c == "es")
        return Language::Spanish;
    if (c == "de")
        return Language::German;
    if (c == "ru")
        return Language::Russian;
    if (c == "ko" || c == "kr")
        return Language::Korean;
    if (c == "ja" || c == "jp")
        return Language::Japanese;
    return Language::Other;
}

const char* language_code(Language lang) {
    switch (lang) {
        case Language::English:
            return "en";
        case Language::French:
            return "fr";
        case Language::Spanish:
            return "es";
        case Language::German:
            return "de";
        case Language::Russian:
            return "ru";
        case Language::Korean:
            return "ko";
        case Language::Japanese:
            return "ja";
        case Language::Other:
            return "other";
    }
    // Reached only by a value outside the enum, since each named language returns above.
    return "other";
}

Language Platform::language_from_environment() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // An unset, empty, "C" or "POSIX" variable passes the choice on: LC_ALL=C with
        // LANG=de_DE.UTF-8 gives German.
        if (v != nullptr && *v != '\0' && std::string(v) != "C" && std::string(v) != "POSIX") {
            return language_from_code(v);
        }
    }
    return Language::English;
}

bool open_url(Platform& platform, const std::string& url, std::string* error) {
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    const bool clean =
        std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    if (!web || !clean) {
        if (error)
            *error = "refused to open \"" + url + "\": only http and https addresses are opened";
        return false;
    }
    // Recorded before the launch, so an address stays listed even if the opener then fails to
    // start.
    platform.opened_urls.push_back(url);
    if (platform.headless) {
        return true;
    }
#ifdef __EMSCRIPTEN__
    web::open_url(url);
    return true;
#else
    // An argument list, never a shell line: the address cannot become a command.
    std::string program = "xdg-open";
    // The list must end with a null pointer.
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) {
        if (error)
            *error = "cannot start xdg-open";
        return false;
    }
    return true;
#endif
}

void keep_written_files() {
#ifdef __EMSCRIPTEN__
    web::keep_written_files();
#endif
}

void lower_this_thread_priority() {
#ifdef __linux__
    // A thread's niceness is its own on Linux; raising it needs no privilege.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
#endif
}

}  // namespace eng
