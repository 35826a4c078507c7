// Facts about the device and the switches the game sets: language, screen, network, quitting,
// opening an address, frame rate, screen sleep and multi-touch.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clipboard.h"
#include "engine/FileChooser.h"

namespace eng {

enum class Language { English, French, Spanish, German, Russian, Korean, Japanese, Other };

Language language_from_code(const std::string& code);  // "fr", "fr_FR.UTF-8", "ko", ...
const char* language_code(Language lang);

struct Platform {
    Language language = Language::English;
    int screen_width = 1080, screen_height = 1920;
    int dpi = 160;
    bool network_reachable = true;
    bool in_editor = false;  // the development editor; never on the desktop
    bool headless = false;
    std::string platform_name = "Linux";

    // Switches the game asks for; the back end applies what it can.
    int target_frame_rate = 60;
    bool vsync = false;
    bool never_sleep = false;

    // Addresses handed to the desktop's opener (headless runs only record them).
    std::vector<std::string> opened_urls;
    Clipboard clipboard;
    // Files dropped on the window, oldest first, until the game takes them.
    std::deque<std::string> dropped_files;
    // The desktop's file dialog; none where there is none.
    std::shared_ptr<FileChooser> file_chooser;

    // The language of the environment (LC_ALL, LC_MESSAGES, LANG).
    static Language language_from_environment();
};

// Opens an http(s) address with the desktop's opener, started without a shell (on the web, in a
// new tab). False when refused (not http or https, or the opener could not start).
bool open_url(Platform& platform, const std::string& url, std::string* error = nullptr);

// Makes what was just written to the save or cloud folder outlast the program: nothing to do on
// the desktop, whose files are on the disk already; the web build copies the folders to the
// browser's storage.
void keep_written_files();

// Called by a helper thread (painting, reading sound) as it starts: on cores it shares with the
// main thread, the main thread's frame comes first. Nothing to do on the web, which has none.
void lower_this_thread_priority();

}  // namespace eng
