// Finds the game's fonts at run time and opens them with SDL2_ttf at any pixel size.
#pragma once

#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "engine/TextMeasure.h"

namespace eng::sdl {

class Fonts {
  public:
    // The regular face is opened at `first_size` to see that it opens; the others when asked.
    explicit Fonts(int first_size = 16);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // Empty when no font was found; then error() names the package to install.
    bool available() const { return !regular_.empty(); }
    const std::string& error() const { return error_; }
    // A font of that pixel size, or null.
    TTF_Font* get(int pixel_size, bool bold);

  private:
    std::string regular_, bold_;
    std::string error_;
    // One open font per face and size, each with its own glyph cache: resizing one font for
    // each text would empty its cache every time. The ones used least lately are closed.
    struct Open {
        TTF_Font* font = nullptr;
        std::uint64_t used = 0;
    };
    std::map<std::pair<bool, int>, Open> open_;
    std::uint64_t uses_ = 0;
    bool bold_missing_ = false;  // the bold face would not open: the regular one stands in
};

// Measures with the game's fonts, as the renderer draws; the estimate where no font is found.
TextMeasure font_text_measure();

}  // namespace eng::sdl
