#include "app/WindowScript.h"

#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Driver.h"

WindowScript::WindowScript(const std::string& path) : path_(path) {
    if (!path_.empty()) {
        in_.open(path_);
    }
}

bool WindowScript::step(eng::Driver& driver, float dt) {
    if (!in_.is_open()) {
        return false;
    }
    // A wait answers when it is over, so that whoever feeds the script knows where the game is.
    if (waiting_) {
        wait_seconds_ -= dt;
        if (--wait_frames_ > 0 || wait_seconds_ > 0) {
            return false;
        }
        waiting_ = false;
        std::cout << R"({"ok":true})" << std::endl;
        return false;
    }
    std::string line;
    while (std::getline(in_, line)) {
        const std::vector<std::string> words = eng::split_words(line);
        if (words.empty() || words[0].starts_with('#')) {
            continue;
        }
        // The driver's own waits tick the world without drawing: here the window's frames pass.
        if (words.size() == 2 && (words[0] == "wait" || words[0] == "frames")) {
            try {
                wait_seconds_ = words[0] == "wait" ? std::stof(words[1]) : 0;
                wait_frames_ = words[0] == "frames" ? std::stol(words[1]) : 0;
                waiting_ = true;
                return false;
            } catch (const std::exception&) {
                // answered by the driver below, as a bad number
            }
        }
        std::cout << driver.run(line).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                  << std::endl;
        return true;
    }
    in_.close();
    return false;
}
