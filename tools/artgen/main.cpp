// tessera-artgen --out assets/Resources/Art [--preview DIR]
// Draws every static sprite of the art kit as a PNG under the output folder, with index.json
// and preview_blocks.png; with --preview, also close-ups, board mock-ups and contact sheets.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "art/SpriteCatalog.h"
#include "artgen/Index.h"
#include "artgen/PngFile.h"
#include "artgen/Previews.h"

namespace {

// Returns the exit code for a bad command line, 2, as distinct from the 1 that main returns when
// writing fails.
int Usage() {
    std::fputs("usage: tessera-artgen --out DIR [--preview DIR]\n", stderr);
    return 2;
}

// Always returns false, so a writer can report and give up in one statement.
bool Fail(const std::string& what) {
    std::fprintf(stderr, "tessera-artgen: %s\n", what.c_str());
    return false;
}

bool Write(const art::Image& image, const std::filesystem::path& path) {
    std::error_code ec;
    // A sprite name may contain a folder, such as "ch1/cell", so the parent is made for each file.
    // A folder that already exists is no error, and `ec` reports failures without an exception.
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        return Fail("cannot create " + path.parent_path().string() + ": " + ec.message());
    }
    if (auto e = artgen::WritePng(image, path.string())) {
        return Fail(*e);
    }
    return true;
}

// Unlike Write, this does not create the folder, so WriteArt calls it after the sprites have been
// written.
bool WriteText(const std::string& text, const std::filesystem::path& path) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    // Closing flushes the buffer, so a late write error is already in the stream's state when it
    // is tested below.
    file.close();
    return file ? true : Fail("cannot write " + path.string());
}

bool WriteArt(const std::vector<art::SpriteAsset>& sprites, const std::filesystem::path& out) {
    for (const art::SpriteAsset& s : sprites) {
        if (!Write(s.image, out / (s.name + ".png"))) {
            return false;
        }
    }
    // The index comes first, and the preview sheet is drawn only if the index was written.
    return WriteText(artgen::IndexJson(sprites), out / "index.json") &&
           Write(artgen::BlockPreviewSheet(), out / "preview_blocks.png");
}

// Stops at the first file that fails; files already written stay on disk.
bool WritePreviews(const std::vector<art::SpriteAsset>& sprites, const std::filesystem::path& dir) {
    if (!Write(artgen::BlockCloseUpSheet(), dir / "blocks_closeup.png")) {
        return false;
    }
    for (int ch = 0; ch < art::kChapterCount; ++ch) {
        const std::string name = "board_ch" + std::to_string(ch + 1) + ".png";
        if (!Write(artgen::BoardPreview(art::ChapterOf(ch), sprites), dir / name)) {
            return false;
        }
    }
    constexpr int kPerSheet = 40;
    // Pages count from 1 while `first` counts sprites from 0. With 85 sprites, the three pages
    // hold 40, 40 and 5.
    for (int first = 0, page = 1; first < static_cast<int>(sprites.size());
         first += kPerSheet, ++page) {
        const std::string name = "sprites_" + std::to_string(page) + ".png";
        if (!Write(artgen::ContactSheet(sprites, first, kPerSheet), dir / name)) {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    std::string preview;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Every option takes a value, so an argument in last place without one is a usage error.
        // The ++i below steps over the value, and a repeated option keeps the last one given.
        if (i + 1 >= argc) {
            return Usage();
        }
        if (arg == "--out") {
            out = argv[++i];
        } else if (arg == "--preview") {
            preview = argv[++i];
        } else {
            return Usage();
        }
    }
    if (out.empty()) {
        return Usage();
    }
    const std::vector<art::SpriteAsset> sprites = art::StaticSprites();
    if (!WriteArt(sprites, out)) {
        return 1;
    }
    // Previews come after the art, so if they fail the sprites and index are already in place,
    // though the exit code is 1.
    if (!preview.empty() && !WritePreviews(sprites, preview)) {
        return 1;
    }
    std::printf("tessera-artgen: %zu sprites written to %s\n", sprites.size(), out.c_str());
    return 0;
}
