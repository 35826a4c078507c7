/*
 * Parses the command line into an Options value in one pass from left to right, stopping at the
 * first error and leaving its line in the caller's string. Flags set a field, other options take
 * the argument after them, and number formats and ranges are mostly checked on the spot. The
 * remaining checks run once after the loop, on the finished values, so the order of the options
 * does not matter to them.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

namespace {

// True only when the whole text is a number that fits an int: "12" passes, while "", "+5", "12x"
// and an overflowing value fail. After "12x" out already holds 12, so a caller must not use it
// when the answer is false.
bool to_int(const std::string& s, int& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& w : words) {
        text += (text.empty() ? "" : ", ") + w;
    }
    return text;
}

// The error of a value that cannot be right whatever the content, or empty.
std::string check_value(const Options& o) {
    if (!o.lang.empty()) {
        const auto& codes = language_codes();
        if (std::find(codes.begin(), codes.end(), o.lang) == codes.end()) {
            return "unknown language " + o.lang + " for --lang (valid: " + joined(codes) + ")";
        }
    }
    // -1 is the default and stands for no chapter given, so it has to pass.
    if (!o.stage.empty() && (o.stage_chapter < -1 || o.stage_chapter > 3)) {
        return "--stage " + o.stage + ": the chapter must be 0 to 3";
    }
    if (!o.assets.empty()) {
        std::error_code ec;
        // With an error code the call does not throw, so a path that cannot be looked up ends as
        // an error line.
        const auto status = std::filesystem::status(o.assets, ec);
        if (!std::filesystem::exists(status)) {
            return "--assets " + o.assets + ": no such folder";
        }
        if (!std::filesystem::is_directory(status)) {
            return "--assets " + o.assets + ": not a folder";
        }
        if (!std::filesystem::is_directory(std::filesystem::path(o.assets) / "Resources", ec)) {
            return "--assets " + o.assets + ": no Resources folder inside it";
        }
    }
    return {};
}

}  // namespace

// Built at the first call and kept until the program ends, so the reference stays valid. The check
// of --lang and its error line both read this list.
const std::vector<std::string>& language_codes() {
    static const std::vector<std::string> codes = {"en", "fr", "es", "de", "ru", "ko", "ja"};
    return codes;
}

// The language codes, the chapter range and the default screen size are written out by hand here
// and must change together with language_codes(), check_value() and the defaults in Options.
const char* usage_text() {
    return "usage: tessera [options]\n"
           "  --help                 show this help\n"
           "  --version              show the version\n"
           "  --stage KEY [ZONE] [CHAPTER]\n"
           "                         open a stage directly (ZONE for a big map, CHAPTER 0..3)\n"
           "  --scene NAME           start in a scene (Main, Intro, Game, Demo)\n"
           "  --open CODE            bring a share code's stage to My pictures and play it\n"
           "  --assets DIR           read the catalogs and atlases from DIR/Resources/\n"
           "  --edit                 show the stage editor, writing the catalogs to --assets DIR\n"
           "                         (default: a copy in the data folder, never the installed "
           "ones)\n"
           "  --save-dir DIR         keep the saved progress in DIR\n"
           "  --lang CODE            language: en, fr, es, de, ru, ko, ja\n"
           "  --seed N               seed of the random numbers\n"
           "  --cloud-dir DIR        keep the cloud copy and achievements in DIR\n"
           "  --ads ok|fail|none     rewarded videos load, fail to load, or never answer\n"
           "  --headless             run without a window, reading one command per line\n"
           "  --quiet                headless: keep the game's error lines off standard error\n"
           "  --script FILE          headless: read the commands from FILE\n"
           "  --shots DIR            headless: folder for the script's screenshots ($SHOTS)\n"
           "  --screen WxH           headless: screen size in pixels (default 1080x1920)\n"
           "  --dpi N                headless: screen density\n";
}

std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like: in "--lang --quiet" the language becomes
        // "--quiet". Moving i on keeps the loop from reading the value as an option.
        const auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        // Help does not end the parsing, so a bad option after it is still an error.
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--edit") {
            o.edit = true;
        } else if (a == "--script") {
            if (!value(o.script))
                return std::nullopt;
        } else if (a == "--shots") {
            if (!value(o.shots))
                return std::nullopt;
        } else if (a == "--assets") {
            if (!value(o.assets))
                return std::nullopt;
        } else if (a == "--save-dir") {
            if (!value(o.save_dir))
                return std::nullopt;
        } else if (a == "--lang") {
            if (!value(o.lang))
                return std::nullopt;
        } else if (a == "--cloud-dir") {
            if (!value(o.cloud_dir))
                return std::nullopt;
        } else if (a == "--ads") {
            if (!value(o.ads))
                return std::nullopt;
            if (o.ads != "ok" && o.ads != "fail" && o.ads != "none") {
                error = "--ads needs ok, fail or none";
                return std::nullopt;
            }
        } else if (a == "--scene") {
            if (!value(o.scene))
                return std::nullopt;
        } else if (a == "--open") {
            if (!value(o.openCode))
                return std::nullopt;
        } else if (a == "--stage") {
            if (!value(o.stage))
                return std::nullopt;
            // Zone and chapter are optional, so the next arguments are taken only if they are
            // whole numbers. "--stage 12 3 --quiet" gives key 12 and zone 3 and leaves the chapter
            // as it was; a single number is the zone, never the chapter.
            int n = 0;
            if (i + 1 < args.size() && to_int(args[i + 1], n)) {
                o.stage_zone = n;
                ++i;
                if (i + 1 < args.size() && to_int(args[i + 1], n)) {
                    o.stage_chapter = n;
                    ++i;
                }
            }
        } else if (a == "--seed") {
            int n = 0;
            // A missing value gets this error too, in place of the one value() wrote. Ruling out
            // negative numbers keeps the cast to unsigned from wrapping.
            if (!value(v) || !to_int(v, n) || n < 0) {
                error = "--seed needs a whole number";
                return std::nullopt;
            }
            o.seed = static_cast<unsigned>(n);
        } else if (a == "--dpi") {
            if (!value(v) || !to_int(v, o.dpi) || o.dpi <= 0) {
                error = "--dpi needs a positive whole number";
                return std::nullopt;
            }
        } else if (a == "--screen") {
            if (!value(v))
                return std::nullopt;
            // Cuts at the first x: "800x600" gives 800 and 600, while "800x600x2" fails because
            // "600x2" is no whole number. Each side must be 16 to 8192.
            const auto x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !to_int(v.substr(0, x), w) ||
                !to_int(v.substr(x + 1), h) || w < 16 || h < 16 || w > 8192 || h > 8192) {
                error = "--screen needs WIDTHxHEIGHT, e.g. 1080x1920";
                return std::nullopt;
            }
            o.screen_w = w;
            o.screen_h = h;
        } else {
            error = "unknown option: " + a;
            return std::nullopt;
        }
    }
    // The assignment also empties the caller's error string when the options are good.
    if (error = check_value(o); !error.empty()) {
        return std::nullopt;
    }
    return o;
}
