#include "engine/sdl/Fonts.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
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
    for (const auto& p : paths) {
        if (std::filesystem::exists(p)) {
            return p;
        }
    }
    return {};
}

bool opens(const std::string& path) {
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), 16, 0);
    if (font == nullptr) {
        return false;
    }
    TTF_CloseFont(font);
    return true;
}

const char* const install_hint = "install the Debian package fonts-noto-cjk";
}  // namespace

Fonts::Fonts() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        error_ = std::string("cannot start SDL2_ttf: ") + TTF_GetError();
        return;
    }
    // TESSERA_FONT names one font for every style; when it is set it is used or reported, never
    // silently replaced, so that a wrong path shows.
    if (const char* env = std::getenv("TESSERA_FONT"); env != nullptr && *env != '\0') {
        if (!opens(env)) {
            error_ = std::string("cannot open the font ") + env + " named by TESSERA_FONT (" +
                     TTF_GetError() + "); unset it or " + install_hint;
            return;
        }
        regular_ = bold_ = env;
        return;
    }
    const std::string regular = first_existing(regular_candidates);
    if (regular.empty() || !opens(regular)) {
        error_ =
            std::string("no font for Latin, Cyrillic, Korean and Japanese found: ") + install_hint;
        return;
    }
    regular_ = regular;
    bold_ = first_existing(bold_candidates);
    if (bold_.empty() || !opens(bold_)) {
        bold_ = regular_;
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

TextMeasure font_text_measure() {
    auto fonts = std::make_shared<Fonts>();
    if (!fonts->available()) {
        return estimate_text_width;
    }
    // Measured at one large size and scaled: glyph advances grow in proportion to the size.
    constexpr int reference_px = 128;
    return [fonts](std::string_view utf8, float font_size, bool bold) {
        TTF_Font* font = fonts->get(reference_px, bold);
        int w = 0;
        if (font == nullptr || TTF_SizeUTF8(font, std::string(utf8).c_str(), &w, nullptr) != 0) {
            return estimate_text_width(utf8, font_size, bold);
        }
        return static_cast<float>(w) * font_size / reference_px;
    };
}

}  // namespace eng::sdl
