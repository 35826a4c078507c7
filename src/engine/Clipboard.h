// The system clipboard's text, behind a small interface: the window's back end sets the real
// one; without it (headless runs, tests) the text is held here, so copy and paste still work.
#pragma once

#include <functional>
#include <string>

namespace eng {

struct Clipboard {
    std::function<void(const std::string&)> set_text;
    std::function<std::string()> get_text;

    void set(const std::string& text) {
        if (set_text) {
            set_text(text);
        } else {
            held = text;
        }
    }
    std::string get() const { return get_text ? get_text() : held; }

    std::string held;
};

}  // namespace eng
