// tessera-stagegen: writes the stage catalog for every picture of the picture catalog, and on
// request the shipped shape catalog.
#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "gen/PictureCatalog.h"
#include "gen/ShapeCatalog.h"
#include "gen/StageSet.h"
#include "gen/StageWriter.h"

namespace {

using namespace tessera;
using namespace tessera::stagegen;

constexpr const char* kUsage =
    "usage: tessera-stagegen --assets DIR [--seed N] [--out FILE] [--tray L,R,B,T]\n"
    "                        [--write-tileinfo FILE] [--allow-missing]\n"
    "  Reads DIR/Resources/Xml/imgInfo.xml, DIR/Resources/Xml/tileInfo.xml and the atlases\n"
    "  DIR/Resources/Atlas/normal.png and bigmap.png; writes the stage catalog to FILE\n"
    "  (default DIR/Resources/Xml/stageInfo.xml). --write-tileinfo writes the shipped shape\n"
    "  catalog to FILE and, without --assets, stops there.\n";

struct Options {
    std::string assets;
    std::string out;
    std::string tileInfoOut;
    std::uint32_t seed = 1;
    TrayRect tray;
    bool allowMissing = false;
};

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool WriteFile(const std::string& path, const std::string& text) {
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out || !(out << text) || !out.flush()) {
            return false;
        }
    }
    // Replace the old file only once the new one is complete.
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

bool ParseTray(std::string_view text, TrayRect& tray) {
    float v[4];
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 4; ++i) {
        const auto [next, ec] = std::from_chars(p, end, v[i]);
        if (ec != std::errc{} || (i < 3 && (next == end || *next != ','))) {
            return false;
        }
        p = i < 3 ? next + 1 : next;
    }
    if (p != end || !(v[0] < v[1] && v[2] < v[3])) {
        return false;
    }
    tray = {v[0], v[1], v[2], v[3]};
    return true;
}

std::optional<Options> ParseArgs(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--assets" && hasValue) {
            o.assets = argv[++i];
        } else if (a == "--out" && hasValue) {
            o.out = argv[++i];
        } else if (a == "--write-tileinfo" && hasValue) {
            o.tileInfoOut = argv[++i];
        } else if (a == "--seed" && hasValue) {
            const std::string_view v = argv[++i];
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), o.seed);
            if (ec != std::errc{} || end != v.data() + v.size()) {
                std::cerr << "tessera-stagegen: --seed needs a whole number, got \"" << v << "\"\n";
                return std::nullopt;
            }
        } else if (a == "--tray" && hasValue) {
            if (!ParseTray(argv[++i], o.tray)) {
                std::cerr << "tessera-stagegen: --tray needs left,right,bottom,top\n";
                return std::nullopt;
            }
        } else if (a == "--allow-missing") {
            o.allowMissing = true;
        } else {
            std::cerr << kUsage;
            return std::nullopt;
        }
    }
    if (o.assets.empty() && o.tileInfoOut.empty()) {
        std::cerr << kUsage;
        return std::nullopt;
    }
    if (o.out.empty() && !o.assets.empty()) {
        o.out = o.assets + "/Resources/Xml/stageInfo.xml";
    }
    return o;
}

std::optional<Atlas> LoadAtlas(const std::string& path, std::string& error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        error = path + ": " + IMG_GetError();
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        error = path + ": " + SDL_GetError();
        return std::nullopt;
    }
    Atlas atlas{rgba->w, rgba->h, {}};
    atlas.pixels.reserve(static_cast<std::size_t>(rgba->w) * rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            atlas.pixels.push_back({row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]});
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return atlas;
}

int Generate(const Options& o) {
    const std::string xml = o.assets + "/Resources/Xml/";
    const std::optional<std::string> imgText = ReadFile(xml + "imgInfo.xml");
    const std::optional<std::string> tileText = ReadFile(xml + "tileInfo.xml");
    if (!imgText || !tileText) {
        std::cerr << "tessera-stagegen: cannot read " << xml
                  << (imgText ? "tileInfo.xml" : "imgInfo.xml") << "\n";
        return 1;
    }
    std::string error;
    const auto pictures = ParseImgInfo(*imgText, &error);
    if (!pictures) {
        std::cerr << "tessera-stagegen: " << error << "\n";
        return 1;
    }
    const auto shapes = ParseTileInfo(*tileText, &error);
    if (!shapes) {
        std::cerr << "tessera-stagegen: " << error << "\n";
        return 1;
    }
    const std::string atlasDir = o.assets + "/Resources/Atlas/";
    const auto normal = LoadAtlas(atlasDir + "normal.png", error);
    const auto big = normal ? LoadAtlas(atlasDir + "bigmap.png", error) : std::nullopt;
    if (!normal || !big) {
        std::cerr << "tessera-stagegen: " << error << "\n";
        return 1;
    }
    GeneratorOptions options;
    options.tray = o.tray;
    const StageSetResult result =
        GenerateStageSet(*pictures, *normal, *big, *shapes, options, o.seed);
    for (const std::string& e : result.errors) {
        std::cerr << "tessera-stagegen: " << e << "\n";
    }
    if (!result.errors.empty() && !o.allowMissing) {
        std::cerr << "tessera-stagegen: " << result.errors.size()
                  << " stage(s) failed; nothing written (--allow-missing writes the rest)\n";
        return 1;
    }
    if (!WriteFile(o.out, StageInfoXml(result.stages))) {
        std::cerr << "tessera-stagegen: cannot write " << o.out << "\n";
        return 1;
    }
    std::cout << "tessera-stagegen: wrote " << result.stages.size() << " stages to " << o.out
              << "\n";
    return result.errors.empty() ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseArgs(argc, argv);
    if (!options) {
        return 1;
    }
    if (!options->tileInfoOut.empty()) {
        if (!WriteFile(options->tileInfoOut, TileInfoXml(ShippedShapes()))) {
            std::cerr << "tessera-stagegen: cannot write " << options->tileInfoOut << "\n";
            return 1;
        }
        std::cout << "tessera-stagegen: wrote " << ShippedShapes().size() << " shapes to "
                  << options->tileInfoOut << "\n";
        if (options->assets.empty()) {
            return 0;
        }
    }
    if (IMG_Init(IMG_INIT_PNG) == 0) {
        std::cerr << "tessera-stagegen: SDL_image cannot read PNG: " << IMG_GetError() << "\n";
        return 1;
    }
    const int code = Generate(*options);
    IMG_Quit();
    return code;
}
