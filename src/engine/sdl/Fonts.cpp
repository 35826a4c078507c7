#include "engine/sdl/Fonts.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace eng::sdl {

namespace {
// One family covers Latin, Cyrillic, Korean and Japanese.
const std::vector<std::string> regular_candidates = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
    "/usr/local/share/fonts/NotoSansCJK-Regular.ttc",
};
const std::vector<std::string> bold_candidates = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
    "/usr/share/fonts/noto-cjk/NotoSansCJK-Bold.ttc",
};

std::string first_existing(const std::vector<std::string>& paths) {
    if (const char* env = std::getenv("TESSERA_FONT");
        env != nullptr && std::filesystem::exists(env)) {
        return env;
    }
    for (const auto& p : paths) {
        if (std::filesystem::exists(p)) {
            return p;
        }
    }
    return {};
}
}  // namespace

Fonts::Fonts() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        error_ = std::string("cannot start SDL2_ttf: ") + TTF_GetError();
        return;
    }
    regular_ = first_existing(regular_candidates);
    bold_ = first_existing(bold_candidates);
    if (bold_.empty()) {
        bold_ = regular_;
    }
    if (regular_.empty()) {
        error_ =
            "no font for Latin, Cyrillic, Korean and Japanese found: install the Debian package "
            "fonts-noto-cjk";
    }
}

Fonts::~Fonts() {
    for (auto& [key, font] : open_) {
        TTF_CloseFont(font);
    }
}

TTF_Font* Fonts::get(int pixel_size, bool bold) {
    if (!available() || pixel_size <= 0) {
        return nullptr;
    }
    const auto key = std::make_pair(pixel_size, bold);
    if (auto it = open_.find(key); it != open_.end()) {
        return it->second;
    }
    // Face 0 of the collection is the Japanese one; it carries every script the game shows.
    TTF_Font* font = TTF_OpenFontIndex((bold ? bold_ : regular_).c_str(), pixel_size, 0);
    open_[key] = font;
    return font;
}

}  // namespace eng::sdl
