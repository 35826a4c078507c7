#include "engine/sdl/Fonts.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace eng::sdl {

namespace {
// One family covers Latin, Cyrillic, Korean and Japanese. The web bundle carries its faces cut
// down to the characters of the game's texts (scripts/web.sh).
const std::vector<std::string> regular_candidates = {
#ifdef __EMSCRIPTEN__
    "/fonts/NotoSansCJK-Regular.otf",
#endif
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
    "/usr/local/share/fonts/NotoSansCJK-Regular.ttc",
};
const std::vector<std::string> bold_candidates = {
#ifdef __EMSCRIPTEN__
    "/fonts/NotoSansCJK-Bold.otf",
#endif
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

// Face 0 of the collection is the Japanese one; it carries every script the game shows.
TTF_Font* open_face(const std::string& path) {
    return TTF_OpenFontIndex(path.c_str(), 16, 0);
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
        regular_font_ = open_face(env);
        if (regular_font_ == nullptr) {
            error_ = std::string("cannot open the font ") + env + " named by TESSERA_FONT (" +
                     TTF_GetError() + "); unset it or " + install_hint;
            return;
        }
        regular_ = bold_ = env;
        return;
    }
    const std::string regular = first_existing(regular_candidates);
    regular_font_ = regular.empty() ? nullptr : open_face(regular);
    if (regular_font_ == nullptr) {
        error_ =
            std::string("no font for Latin, Cyrillic, Korean and Japanese found: ") + install_hint;
        return;
    }
    regular_ = regular;
    bold_ = first_existing(bold_candidates);
    // The bold face is opened when a bold text first needs it.
    if (bold_.empty()) {
        bold_ = regular_;
    }
}

Fonts::~Fonts() {
    if (bold_font_ != nullptr && bold_font_ != regular_font_) {
        TTF_CloseFont(bold_font_);
    }
    if (regular_font_ != nullptr) {
        TTF_CloseFont(regular_font_);
    }
}

TTF_Font* Fonts::get(int pixel_size, bool bold) {
    if (!available() || pixel_size <= 0) {
        return nullptr;
    }
    if (bold && bold_font_ == nullptr) {
        bold_font_ = bold_ == regular_ ? nullptr : open_face(bold_);
        if (bold_font_ == nullptr) {
            bold_ = regular_;
        }
    }
    const bool own_bold = bold && bold_font_ != nullptr;
    TTF_Font* font = own_bold ? bold_font_ : regular_font_;
    int& size = own_bold ? bold_size_ : regular_size_;
    if (size != pixel_size) {
        if (TTF_SetFontSize(font, pixel_size) != 0) {
            return nullptr;
        }
        size = pixel_size;
    }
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
