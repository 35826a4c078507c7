// Finds the game's fonts at run time and opens them with SDL2_ttf at any pixel size.
#pragma once

#include <SDL2/SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

#include "engine/TextMeasure.h"

namespace eng::sdl {

class Fonts {
  public:
    Fonts();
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
    // One open font per face, resized for each use: opening the collection file is what costs.
    TTF_Font* regular_font_ = nullptr;
    TTF_Font* bold_font_ = nullptr;
    int regular_size_ = 0, bold_size_ = 0;
};

// Measures with the game's fonts, as the renderer draws; the estimate where no font is found.
TextMeasure font_text_measure();

}  // namespace eng::sdl
