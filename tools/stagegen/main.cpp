// tessera-stagegen: writes the stage catalog for every picture of the picture catalog, and on
// request the shipped shape catalog.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/PngHeader.h"
#include "engine/SaveLock.h"
#include "engine/WholeFile.h"
#include "engine/sdl/ImageFiles.h"
#include "gen/PictureCatalog.h"
#include "gen/PictureImport.h"
#include "gen/StageSet.h"
#include "gen/StageWriter.h"
#include "logic/CatalogEdit.h"
#include "logic/SafeWrite.h"
#include "logic/StageCatalog.h"
#include "solver/PictureStage.h"
#include "solver/ShapeCatalog.h"
#include "solver/SolutionCount.h"

namespace {

using namespace tessera;
using namespace tessera::stagegen;

constexpr const char* kUsage =
    "usage: tessera-stagegen --assets DIR [--seed N] [--out FILE] [--tray L,R,B,T]\n"
    "                        [--write-tileinfo FILE] [--allow-missing]\n"
    "       tessera-stagegen --assets DIR --import PNG [--level 0..4] [--chapter 1..4]\n"
    "                        [--key KEY] [--name TEXT] [--seed N]\n"
    "       tessera-stagegen --assets DIR --count KEY...\n"
    "  Reads DIR/Resources/Xml/imgInfo.xml, DIR/Resources/Xml/tileInfo.xml and the atlases\n"
    "  DIR/Resources/Atlas/normal.png and bigmap.png; writes the stage catalog to FILE\n"
    "  (default DIR/Resources/Xml/stageInfo.xml). --write-tileinfo writes the shipped shape\n"
    "  catalog to FILE and, without --assets, stops there.\n"
    "  --import adds a picture of up to 9x9 pixels (or a big map of 5x5 zones of up to 9x9) to\n"
    "  DIR's picture catalog and atlas and writes its stage; DIR gets a copy of the shipped\n"
    "  catalogs and atlases where it has none. Then: tessera --assets DIR --stage KEY [1].\n"
    "  --count prints how many solutions each stage of DIR's stage catalog has.\n";

// What the command line asked for. The filled fields choose the work: main looks at importPng
// first, then at count, and otherwise generates the whole catalog.
struct Options {
    std::string assets;
    std::string out;
    std::string tileInfoOut;
    std::uint32_t seed = 1;
    TrayRect tray;
    // Import falls back to a tray of its own when none was given, so it must be able to tell a
    // given tray from the default one.
    bool trayGiven = false;
    bool allowMissing = false;
    std::string importPng;
    std::string key;
    std::string name;
    int level = 0;
    int chapter = 1;
    bool seedGiven = false;
    std::vector<std::string> count;
};

// The number must be the whole text: "3" passes, while "3x", an empty text or a value too large
// for int do not. Ranges are not checked here; ImportPicture does that for level and chapter.
bool ParseSmall(std::string_view v, int& out) {
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    return ec == std::errc{} && end == v.data() + v.size();
}

// Replaces the catalog at `path` only with a text that reads back whole by `check`.
bool WriteFile(const std::string& path, const std::string& text,
               const tessera::editor::ReadBackCheck& check) {
    // The reason is printed here, so a caller only has to act on the result.
    const std::string error = tessera::editor::WriteFileWhole(path, text, check);
    if (!error.empty()) {
        std::cerr << "tessera-stagegen: " << error << "\n";
    }
    return error.empty();
}

// Holds the catalog folder while this tool writes it, as the stage editor does: false, with
// one line, while another program edits it. Counting only reads, and takes no lock.
bool LockFolder(const Options& o, std::optional<eng::SaveLock>& lock) {
    // Without --assets only the shape catalog is written, to a file named on its own, so there is
    // no folder to hold.
    if (o.assets.empty() || !o.count.empty()) {
        return true;
    }
    const std::string& dir = o.assets;
    std::error_code ec;
    if (!o.importPng.empty()) {
        std::filesystem::create_directories(dir, ec);  // the import makes its folder
    }
    // The lock is built in the caller's variable, so it outlasts this function and is held through
    // the work that follows. Only the state Taken stops the run.
    lock.emplace(dir, eng::SaveLock::Target::Folder);
    if (lock->state() == eng::SaveLock::State::Taken) {
        std::cerr << "tessera-stagegen: " << dir
                  << " is being edited by another program (tessera --edit or tessera-stagegen); "
                     "nothing written\n";
        return false;
    }
    return true;
}

// Reads four numbers as left, right, bottom, top, for example "-500,500,-1040,-520". The tray is
// set only once the whole text has passed, so a refused text leaves it unchanged.
bool ParseTray(std::string_view text, TrayRect& tray) {
    float v[4];
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 4; ++i) {
        const auto [next, ec] = std::from_chars(p, end, v[i]);
        // The first three numbers must each be followed by a comma, which the step below jumps
        // over; the fourth has to end the text, which is checked after the loop.
        if (ec != std::errc{} || (i < 3 && (next == end || *next != ','))) {
            return false;
        }
        p = i < 3 ? next + 1 : next;
    }
    // Written as a negated "less than" so that a NaN, which from_chars can read, is refused too:
    // every comparison with it is false.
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
        // An option that needs a value but stands last matches no branch below and ends in the
        // usage text.
        const bool hasValue = i + 1 < argc;
        if (a == "--assets" && hasValue) {
            o.assets = argv[++i];
        } else if (a == "--out" && hasValue) {
            o.out = argv[++i];
        } else if (a == "--write-tileinfo" && hasValue) {
            o.tileInfoOut = argv[++i];
        } else if (a == "--seed" && hasValue) {
            const std::string_view v = argv[++i];
            o.seedGiven = true;
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), o.seed);
            // The seed is unsigned, so from_chars refuses "-1" as well as "12x" and numbers beyond
            // 32 bits.
            if (ec != std::errc{} || end != v.data() + v.size()) {
                std::cerr << "tessera-stagegen: --seed needs a whole number, got \"" << v << "\"\n";
                return std::nullopt;
            }
        } else if (a == "--tray" && hasValue) {
            o.trayGiven = true;
            if (!ParseTray(argv[++i], o.tray)) {
                std::cerr << "tessera-stagegen: --tray needs left,right,bottom,top\n";
                return std::nullopt;
            }
        } else if (a == "--allow-missing") {
            o.allowMissing = true;
        } else if (a == "--import" && hasValue) {
            o.importPng = argv[++i];
        } else if (a == "--key" && hasValue) {
            o.key = argv[++i];
        } else if (a == "--name" && hasValue) {
            o.name = argv[++i];
        } else if ((a == "--level" || a == "--chapter") && hasValue) {
            // Both options share the parsing; the reference picks the field that gets the number.
            int& out = a == "--level" ? o.level : o.chapter;
            if (!ParseSmall(argv[++i], out)) {
                std::cerr << "tessera-stagegen: " << a << " needs a whole number\n";
                return std::nullopt;
            }
        } else if (a == "--count" && hasValue) {
            // Takes keys up to the next argument that starts with "--", so "--count 1001 10013|2
            // --seed 3" gives two keys. The last key taken is left at i for the outer loop to step
            // past.
            while (i + 1 < argc && std::string_view(argv[i + 1]).substr(0, 2) != "--") {
                o.count.push_back(argv[++i]);
            }
        } else {
            std::cerr << kUsage;
            return std::nullopt;
        }
    }
    // Writing the shape catalog is the only work that can do without --assets; an import or a
    // count needs the folder even when --write-tileinfo is given.
    if ((o.assets.empty() && o.tileInfoOut.empty()) ||
        ((!o.importPng.empty() || !o.count.empty()) && o.assets.empty())) {
        std::cerr << kUsage;
        return std::nullopt;
    }
    if (o.out.empty() && !o.assets.empty()) {
        o.out = o.assets + "/Resources/Xml/stageInfo.xml";
    }
    return o;
}

// Lets unique_ptr release a surface through SDL, so the early returns in ToAtlas need no cleanup
// of their own.
struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

// The pixels of a decoded picture, as RGBA; none with `error` set when it was not decoded.
std::optional<Atlas> ToAtlas(const Surface& loaded, const std::string& path, std::string& error) {
    // The loaders pass on whatever SDL_image returned, so a file that is missing or cannot be
    // decoded arrives here as null. The message is fetched at once, before another SDL call can
    // replace it.
    if (!loaded) {
        error = path + ": " + IMG_GetError();
        return std::nullopt;
    }
    // RGBA32 means the bytes lie in the order R, G, B, A on every platform, which the reads by
    // byte offset below depend on. Palette and RGB pictures are brought to the same form.
    const Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        error = path + ": " + SDL_GetError();
        return std::nullopt;
    }
    Atlas atlas{rgba->w, rgba->h, {}};
    atlas.pixels.reserve(static_cast<std::size_t>(rgba->w) * rgba->h);
    SDL_LockSurface(rgba.get());
    for (int y = 0; y < rgba->h; ++y) {
        // A row may be padded beyond four bytes per pixel, so the next one is found by the pitch
        // and not by the width.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            atlas.pixels.push_back({row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]});
        }
    }
    SDL_UnlockSurface(rgba.get());
    return atlas;
}

// Reads one of the folder's own atlases. The surface is handed over unchecked because ToAtlas
// turns a failed load into the error text.
std::optional<Atlas> LoadAtlas(const std::string& path, std::string& error) {
    return ToAtlas(Surface(IMG_Load(path.c_str())), path, error);
}

// The file's bytes, read once so that the bytes checked are the bytes decoded; none with
// `error` set when it cannot be read or is too large.
std::optional<std::string> ReadPictureFile(const std::string& path, std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || !in) {
        error = path + ": cannot read it" + (ec ? ": " + ec.message() : std::string());
        return std::nullopt;
    }
    // One byte more than the expected size is asked for, so a file that grew since it was measured
    // shows: at a size of 100, reading 101 bytes gives it away. The cap keeps a huge file from
    // being read whole; at most the limit and one byte are held.
    std::string bytes(static_cast<std::size_t>(std::min(size, kMaxPictureFileBytes) + 1), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    // The larger of the measured and the read size is judged, so neither a file that grew nor one
    // cut off at the cap passes as small.
    error = PictureFileRefusal(path, std::max<std::uintmax_t>(size, bytes.size()));
    if (!error.empty()) {
        return std::nullopt;
    }
    return bytes;
}

// The picture to import, decoded only once its file and header say it is small enough.
std::optional<Atlas> LoadPicture(const std::string& path, std::string& error) {
    const std::optional<std::string> bytes = ReadPictureFile(path, error);
    if (!bytes) {
        return std::nullopt;
    }
    // Only the header is read here. A small file can unpack into a huge picture, so its sides are
    // checked before any pixels are decoded.
    const auto size = eng::png_header_size(*bytes);
    if (!size) {
        error = path + " is not a PNG file";
        return std::nullopt;
    }
    error = PictureSideRefusal(path, size->width, size->height);
    if (!error.empty()) {
        return std::nullopt;
    }
    // SDL reads straight from the bytes without copying them, so they must live until decoding
    // ends, which they do as a local of this function. The 1 has SDL_image close the stream, also
    // when decoding fails.
    return ToAtlas(
        Surface(IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1)),
        path, error);
}

// Makes the stage catalog anew for every picture. Returns 0 when every stage was made, 1 on a
// failure that stops the run, and 2 when --allow-missing let a catalog with gaps be written.
int Generate(const Options& o) {
    const std::string xml = o.assets + "/Resources/Xml/";
    const std::optional<std::string> imgText = eng::read_whole_file(xml + "imgInfo.xml");
    const std::optional<std::string> tileText = eng::read_whole_file(xml + "tileInfo.xml");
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
    // The second atlas is loaded only after the first succeeded, so the error printed below
    // belongs to the one that failed.
    const auto big = normal ? LoadAtlas(atlasDir + "bigmap.png", error) : std::nullopt;
    if (!normal || !big) {
        std::cerr << "tessera-stagegen: " << error << "\n";
        return 1;
    }
    GeneratorOptions options;
    options.tray = o.tray;
    const StageSetResult result =
        GenerateStageSet(*pictures, *normal, *big, *shapes, options, o.seed);
    // Every failed stage is listed before the decision to stop, so one run shows all of them.
    for (const std::string& e : result.errors) {
        std::cerr << "tessera-stagegen: " << e << "\n";
    }
    if (!result.errors.empty() && !o.allowMissing) {
        std::cerr << "tessera-stagegen: " << result.errors.size()
                  << " stage(s) failed; nothing written (--allow-missing writes the rest)\n";
        return 1;
    }
    if (!WriteFile(o.out, StageInfoXml(result.stages), tessera::editor::StageCatalogProblem)) {
        std::cerr << "tessera-stagegen: cannot write " << o.out << "\n";
        return 1;
    }
    std::cout << "tessera-stagegen: wrote " << result.stages.size() << " stages to " << o.out
              << "\n";
    return result.errors.empty() ? 0 : 2;
}

bool SaveAtlas(const Atlas& atlas, const std::string& path, std::string& error) {
    std::vector<eng::Rgba8> pixels;
    pixels.reserve(atlas.pixels.size());
    // The generator and the engine each have a pixel type of their own, so the pixels are carried
    // over channel by channel.
    for (const Rgba8 p : atlas.pixels) {
        pixels.push_back({p.r, p.g, p.b, p.a});
    }
    // Whole or not at all, as the catalogs: a full disk keeps the old atlas.
    return eng::sdl::save_png(eng::Texture(atlas.width, atlas.height, std::move(pixels)), path,
                              &error);
}

// Gives the folder a copy of each shipped file it lacks; never writes the shipped folder.
bool PrepareFolder(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    const fs::path shipped = TESSERA_SHIPPED_ASSETS;
    std::error_code ec;
    // Compares the folders themselves and not their spelling, so a relative path or a link to the
    // shipped folder is refused too. A folder that does not exist cannot be the shipped one and
    // skips the comparison.
    if (fs::exists(dir, ec) && fs::equivalent(dir, shipped, ec)) {
        std::cerr << "tessera-stagegen: --import does not write the shipped assets; give another "
                     "folder\n";
        return false;
    }
    // What a kill during an earlier import left; the folder's lock keeps other writers out.
    for (const char* folder : {"Resources/Xml", "Resources/Atlas"}) {
        tessera::editor::RemoveDeadTemporaries(dir / folder);
    }
    for (const char* file :
         {"Resources/Xml/imgInfo.xml", "Resources/Xml/tileInfo.xml", "Resources/Xml/stageInfo.xml",
          "Resources/Atlas/normal.png", "Resources/Atlas/bigmap.png"}) {
        const fs::path own = dir / file;
        // A file the folder already has is kept, so pictures added by earlier imports are still
        // there for the next one.
        if (fs::exists(own, ec)) {
            continue;
        }
        // Whole under its own name or not there at all: a half copy would fail every later
        // import.
        if (const std::string failed = tessera::editor::CopyFileWhole(shipped / file, own);
            !failed.empty()) {
            std::cerr << "tessera-stagegen: cannot copy " << file << " into " << dir.string()
                      << ": " << failed << "\n";
            return false;
        }
    }
    return true;
}

// Loads everything ImportPicture needs, lets it work in memory, and writes the changed atlas and
// both catalogs only after it succeeded. Returns 0 when the picture was added and 1 otherwise.
int Import(const Options& o) {
    std::string error;
    // The picture first: one that is refused leaves the folder as it was.
    auto picture = LoadPicture(o.importPng, error);
    if (!picture) {
        std::cerr << "tessera-stagegen: " << error << "\n";
        return 1;
    }
    if (!PrepareFolder(o.assets)) {
        return 1;
    }
    const std::string xml = o.assets + "/Resources/Xml/";
    const std::string atlasDir = o.assets + "/Resources/Atlas/";
    ImportRequest request;
    const auto img = eng::read_whole_file(xml + "imgInfo.xml");
    const auto tiles = eng::read_whole_file(xml + "tileInfo.xml");
    const auto stages = eng::read_whole_file(xml + "stageInfo.xml");
    if (!img || !tiles || !stages) {
        std::cerr << "tessera-stagegen: cannot read the catalogs in " << xml << "\n";
        return 1;
    }
    const auto shapes = ParseTileInfo(*tiles, &error);
    auto normal = LoadAtlas(atlasDir + "normal.png", error);
    auto big = normal ? LoadAtlas(atlasDir + "bigmap.png", error) : std::nullopt;
    // A missing normal atlas needs no test of its own, since the big-map atlas is not loaded
    // without it.
    if (!shapes || !big) {
        std::cerr << "tessera-stagegen: " << error << "\n";
        return 1;
    }
    request.picture = std::move(*picture);
    // Without --name the file name serves: "art/cat.png" gives "cat".
    request.name = o.name.empty() ? std::filesystem::path(o.importPng).stem().string() : o.name;
    request.key = o.key;
    request.chapter = o.chapter;
    request.level = o.level;
    request.imgInfo = *img;
    request.stageInfo = *stages;
    request.normalAtlas = std::move(*normal);
    request.bigMapAtlas = std::move(*big);
    request.shapes = *shapes;
    // The tray of the shipped stages unless another is asked for.
    request.options.tray = o.trayGiven ? o.tray : TrayRect{-500, 500, -1040, -520};
    request.seed = o.seed;
    const auto result = ImportPicture(request, error);
    if (!result) {
        std::cerr << "tessera-stagegen: " << error << "\n";
        return 1;
    }
    // The atlas first and the picture catalog last: the picture appears only once its pixels
    // and its stage are there.
    if (!SaveAtlas(result->atlas, atlasDir + (result->bigMap ? "bigmap.png" : "normal.png"),
                   error)) {
        std::cerr << "tessera-stagegen: " << error << "\n";
        return 1;
    }
    // The second write runs only if the first succeeded, so no picture is listed without its
    // stage. If either fails, the atlas already saved holds pixels that no entry points to.
    // WriteFile has printed the reason by then.
    if (!WriteFile(xml + "stageInfo.xml", result->stageInfo,
                   tessera::editor::StageCatalogProblem) ||
        !WriteFile(xml + "imgInfo.xml", result->imgInfo, tessera::editor::MapCatalogProblem)) {
        return 1;
    }
    // For a big map the hint names the first zone that got a stage: with the key 10013 and the
    // stage key "10013|2", cutting off six characters leaves "2". ImportPicture returns no result
    // without a stage key, so front() has one to give.
    std::cout << "tessera-stagegen: added picture " << result->key << " with "
              << result->stageKeys.size() << " stage(s); play it with: tessera --assets "
              << o.assets << " --stage " << result->key
              << (result->bigMap ? " " + result->stageKeys.front().substr(result->key.size() + 1)
                                 : std::string())
              << "\n";
    return 0;
}

// Rebuilds the board of each stage asked for from its picture and the catalog's empty cells, then
// counts the ways its blocks fit. A key that cannot be counted is reported and the rest go on.
int Count(const Options& o) {
    const std::string xml = o.assets + "/Resources/Xml/";
    const auto img = eng::read_whole_file(xml + "imgInfo.xml");
    const auto tiles = eng::read_whole_file(xml + "tileInfo.xml");
    const auto stageText = eng::read_whole_file(xml + "stageInfo.xml");
    std::string error;
    const auto pictures = img ? ParseImgInfo(*img, &error) : std::nullopt;
    const auto shapes = tiles ? ParseTileInfo(*tiles, &error) : std::nullopt;
    const auto stages = stageText ? ReadStageCatalog(*stageText)
                                  : LoadResult<StageCatalog>::Failure("no stage catalog");
    const std::string atlasDir = o.assets + "/Resources/Atlas/";
    const auto normal = LoadAtlas(atlasDir + "normal.png", error);
    const auto big = normal ? LoadAtlas(atlasDir + "bigmap.png", error) : std::nullopt;
    // These inputs serve every key, so one that is missing ends the run before the first count.
    if (!pictures || !shapes || !stages || !big) {
        std::cerr << "tessera-stagegen: cannot read " << o.assets << ": "
                  << (stages ? error : stages.error()) << "\n";
        return 1;
    }
    int failures = 0;
    for (const std::string& key : o.count) {
        const StageData* stage = stages.value().find(key);
        // A big map's stage key is the map key, a bar and the zone: "10013|7" splits into "10013"
        // and 7. Without a bar the whole key is the map key and the zone stays 0, which a normal
        // picture never uses.
        const std::string mapKey = key.substr(0, key.find('|'));
        const int zone =
            key.find('|') == std::string::npos ? 0 : std::atoi(key.c_str() + key.find('|') + 1);
        const auto picture = std::find_if(pictures->begin(), pictures->end(),
                                          [&](const PictureEntry& p) { return p.key == mapKey; });
        if (stage == nullptr || !stage->BlockDataSet || picture == pictures->end()) {
            std::cout << key << ": no such stage\n";
            ++failures;
            continue;
        }
        const int size = picture->bigMap ? picture->size : picture->width;
        // The same grid of five zones to a row as in ImportPicture; it has to match, or the blocks
        // would be counted against another zone's picture.
        const auto pixels = picture->bigMap
                                ? CutPicture(*big, picture->xPos + size * ((zone - 1) % 5),
                                             picture->yPos + size * ((zone - 1) / 5), size, size)
                                : CutPicture(*normal, picture->xPos, picture->yPos, size, size);
        if (!pixels) {
            std::cout << key << ": its picture lies outside the atlas\n";
            ++failures;
            continue;
        }
        const BoardLayout layout = MakeBoardLayout(size);
        BoardCells board = StampPicture(layout, *pixels);
        // Cells listed as empty are taken out of play before counting. One outside the board is
        // passed over, since it has no index there.
        for (const auto& e : stage->emptyDataSet.value_or(std::vector<StageData::EmptyData>{})) {
            if (board.Contains(e.xPos, e.yPos)) {
                board.isActive[board.Index(e.xPos, e.yPos)] = 0;
            }
        }
        std::vector<CountedBlock> blocks;
        for (const auto& b : *stage->BlockDataSet) {
            // Only the tile number and the turn are handed on. The stored positions are one
            // solution, and the count must not be tied to it.
            blocks.push_back({b.tileNum, b.rotateNum});
        }
        constexpr std::uint64_t kLimit = 10;
        // The limit bounds the answer: past 10 solutions the output says only "more than 10".
        const SolutionCount c =
            CountSolutions(board.View(), blocks, *shapes, stage->useSpin, kLimit);
        std::cout << key << ": " << blocks.size() << " blocks, "
                  << (stage->useSpin ? "turning" : "fixed angles") << ", ";
        // The order matters: an error comes before any number, and the exact count is printed only
        // when the limit was not passed. A count that stopped early is marked, as more solutions
        // may exist.
        if (!c.error.empty()) {
            std::cout << c.error << "\n";
        } else if (c.more) {
            std::cout << "more than " << kLimit << " solutions\n";
        } else {
            std::cout << c.count << (c.count == 1 ? " solution" : " solutions")
                      << (c.gaveUp ? " (the count stopped early)" : "") << "\n";
        }
    }
    // One key without a stage or a picture inside the atlas is enough for exit code 1, though the
    // other keys were still counted.
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseArgs(argc, argv);
    // Declared here so that the folder stays locked until main returns, through whichever work is
    // chosen below.
    std::optional<eng::SaveLock> lock;
    if (!options || !LockFolder(*options, lock)) {
        return 1;
    }
    // The shape catalog comes before the other work, so if FILE is DIR's own tileInfo.xml, the
    // same run already reads the new shapes.
    if (!options->tileInfoOut.empty()) {
        if (!WriteFile(options->tileInfoOut, TileInfoXml(ShippedShapes()),
                       tessera::editor::TileCatalogProblem)) {
            std::cerr << "tessera-stagegen: cannot write " << options->tileInfoOut << "\n";
            return 1;
        }
        std::cout << "tessera-stagegen: wrote " << ShippedShapes().size() << " shapes to "
                  << options->tileInfoOut << "\n";
        if (options->assets.empty()) {
            return 0;
        }
    }
    // IMG_Init returns the formats it made ready, so 0 means no PNG support. It comes after the
    // shape catalog, which needs no pictures, so that job alone works without it.
    if (IMG_Init(IMG_INIT_PNG) == 0) {
        std::cerr << "tessera-stagegen: SDL_image cannot read PNG: " << IMG_GetError() << "\n";
        return 1;
    }
    // The result becomes the exit code, so a script can tell the 2 of an incomplete catalog from
    // the 1 of a failure.
    const int code = !options->importPng.empty() ? Import(*options)
                     : !options->count.empty()   ? Count(*options)
                                                 : Generate(*options);
    IMG_Quit();
    return code;
}
