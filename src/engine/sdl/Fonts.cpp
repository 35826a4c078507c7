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
TTF_Font* open_face(const std::string& path, int size) {
    return TTF_OpenFontIndex(path.c_str(), size, 0);
}

const char* const install_hint = "install the Debian package fonts-noto-cjk";
}  // namespace

Fonts::Fonts(int first_size) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        error_ = std::string("cannot start SDL2_ttf: ") + TTF_GetError();
        return;
    }
    // TESSERA_FONT names one font for every style; when it is set it is used or reported, never
    // silently replaced, so that a wrong path shows.
    if (const char* env = std::getenv("TESSERA_FONT"); env != nullptr && *env != '\0') {
        TTF_Font* font = open_face(env, first_size);
        if (font == nullptr) {
            error_ = std::string("cannot open the font ") + env + " named by TESSERA_FONT (" +
                     TTF_GetError() + "); unset it or " + install_hint;
            return;
        }
        open_[{false, first_size}] = {font, 0};
        regular_ = bold_ = env;
        return;
    }
    const std::string regular = first_existing(regular_candidates);
    TTF_Font* font = regular.empty() ? nullptr : open_face(regular, first_size);
    if (font == nullptr) {
        // Appended rather than concatenated: GCC 12 warns of a false out-of-bounds copy in the
        // temporary string's move.
        error_ = "no font for Latin, Cyrillic, Korean and Japanese found: ";
        error_ += install_hint;
        return;
    }
    open_[{false, first_size}] = {font, 0};
    regular_ = regular;
    bold_ = first_existing(bold_candidates);
    // The bold face is opened when a bold text first needs it.
    if (bold_.empty()) {
        bold_ = regular_;
    }
}

Fonts::~Fonts() {
    for (auto& [key, open] : open_) {
        TTF_CloseFont(open.font);
    }
}

TTF_Font* Fonts::get(int pixel_size, bool bold) {
    if (!available() || pixel_size <= 0) {
        return nullptr;
    }
    const bool own_bold = bold && bold_ != regular_ && !bold_missing_;
    const std::pair<bool, int> key{own_bold, pixel_size};
    ++uses_;
    if (auto it = open_.find(key); it != open_.end()) {
        it->second.used = uses_;
        return it->second.font;
    }
    // An open face of the CJK collection costs about 2.7 MB, and each text is rasterised once
    // (the renderer keeps its layout), so a few sizes open at a time are enough.
    constexpr std::size_t kMostOpen = 6;
    if (open_.size() >= kMostOpen) {
        auto oldest = open_.begin();
        for (auto it = open_.begin(); it != open_.end(); ++it) {
            oldest = it->second.used < oldest->second.used ? it : oldest;
        }
        TTF_CloseFont(oldest->second.font);
        open_.erase(oldest);
    }
    TTF_Font* font = TTF_OpenFontIndex((own_bold ? bold_ : regular_).c_str(), pixel_size, 0);
    if (font == nullptr && own_bold) {
        bold_missing_ = true;
        return get(pixel_size, false);
    }
    if (font == nullptr) {
        return nullptr;
    }
    open_[key] = {font, uses_};
    return font;
}

TextMeasure font_text_measure() {
    // Measured at one large size and scaled: glyph advances grow in proportion to the size.
    // The face opened to see that it opens is the one measured with.
    constexpr int reference_px = 128;
    auto fonts = std::make_shared<Fonts>(reference_px);
    if (!fonts->available()) {
        return estimate_text_width;
    }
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
