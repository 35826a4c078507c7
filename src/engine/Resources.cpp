#include "engine/Resources.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>

#include "engine/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
bool safe(const std::string& path) {
    if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos) {
        return false;
    }
    for (const auto& part : fs::path(path)) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

// The width and height a PNG file's header gives, without decoding it; none for another file.
std::optional<std::pair<int, int>> PngSize(const fs::path& file) {
    std::array<char, 24> head{};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(head.data(), head.size())) {
        return std::nullopt;
    }
    return png_header_size({head.data(), head.size()});
}

}  // namespace

std::optional<std::pair<int, int>> png_header_size(std::string_view bytes) {
    if (bytes.size() < 24) {
        return std::nullopt;
    }
    const auto head = [&](int at) { return static_cast<unsigned char>(bytes[at]); };
    constexpr std::array<unsigned char, 16> kStart = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                                      0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (int i = 0; i < static_cast<int>(kStart.size()); ++i) {
        if (head(i) != kStart[static_cast<std::size_t>(i)]) {
            return std::nullopt;
        }
    }
    const auto word = [&](int at) {
        return static_cast<long>(head(at)) << 24 | head(at + 1) << 16 | head(at + 2) << 8 |
               head(at + 3);
    };
    const long w = word(16), h = word(20);
    // Pictures of more than 16384 pixels a side are decoded at once, and refused there if bad.
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
        return std::nullopt;
    }
    return std::pair{static_cast<int>(w), static_cast<int>(h)};
}

Resources::Resources(fs::path assets, fs::path overlay)
    : assets_(std::move(assets)), overlay_(std::move(overlay)) {}

std::optional<fs::path> Resources::locate(const std::string& path,
                                          const std::string& extensions) const {
    if (!safe(path)) {
        log("resource path refused: " + path);
        return std::nullopt;
    }
    std::vector<fs::path> roots;
    if (!overlay_.empty()) {
        roots.push_back(overlay_ / "Resources");
    }
    roots.push_back(assets_ / "Resources");
    for (const auto& root : roots) {
        std::size_t start = 0;
        while (start <= extensions.size()) {
            const auto bar = extensions.find('|', start);
            const std::string ext = extensions.substr(
                start, bar == std::string::npos ? std::string::npos : bar - start);
            const fs::path candidate = root / (path + ext);
            std::error_code ec;
            if (fs::is_regular_file(candidate, ec)) {
                return candidate;
            }
            if (bar == std::string::npos) {
                break;
            }
            start = bar + 1;
        }
    }
    return std::nullopt;
}

std::optional<fs::path> Resources::text_file(const std::string& path) const {
    return locate(path, ".xml|.txt|.json|.tsv|");
}

std::optional<std::string> Resources::load_text(const std::string& path) const {
    const auto file = text_file(path);
    if (!file) {
        log("resource not found: " + path);
        return std::nullopt;
    }
    // One read of the whole file: the stage catalog is most of a megabyte.
    std::FILE* f = std::fopen(file->c_str(), "rb");
    if (f == nullptr) {
        log("cannot read resource: " + file->string());
        return std::nullopt;
    }
    // Read straight into a string of the file's size; a file that grows meanwhile is read on.
    std::error_code ec;
    const auto size = fs::file_size(*file, ec);
    std::string text(ec ? 0 : static_cast<std::size_t>(size), '\0');
    const std::size_t got = std::fread(text.data(), 1, text.size(), f);
    text.resize(got);
    char chunk[65536];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        text.append(chunk, n);
    }
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        log("cannot read resource: " + file->string());
        return std::nullopt;
    }
    return text;
}

std::vector<std::string> Resources::list(const std::string& folder,
                                         const std::string& extension) const {
    std::vector<std::string> names;
    if (!safe(folder)) {
        log("resource path refused: " + folder);
        return names;
    }
    for (const fs::path& root : {overlay_, assets_}) {
        if (root.empty()) {
            continue;
        }
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(root / "Resources" / folder, ec)) {
            if (entry.is_regular_file(ec) && entry.path().extension() == extension) {
                names.push_back(folder + "/" + entry.path().stem().string());
            }
        }
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

SpritePtr Resources::painted(const std::string& key, const std::function<SpritePtr()>& paint) {
    if (auto it = painted_.find(key); it != painted_.end()) {
        return it->second;
    }
    SpritePtr sprite = paint();
    if (sprite) {
        painted_.emplace(key, sprite);
    }
    return sprite;
}

std::shared_ptr<Texture> Resources::load_texture(const std::string& path) {
    if (auto it = textures_.find(path); it != textures_.end()) {
        return it->second;
    }
    const auto file = locate(path, ".png|");
    if (!file || !texture_loader) {
        log("texture not found: " + path);
        return nullptr;
    }
    // A PNG file is decoded on a painting thread from now on, or when first drawn if sooner.
    if (const auto size = PngSize(*file)) {
        auto tex = std::make_shared<Texture>(
            size->first, size->second,
            [loader = texture_loader, name = file->string()](std::string* error) {
                const auto decoded = loader(name, error);
                return decoded ? std::move(decoded->edit_pixels_top_down()) : std::vector<Rgba8>{};
            });
        tex->set_name(file->string());
        tex->paint_ahead();
        textures_[path] = tex;
        return tex;
    }
    std::string error;
    auto tex = texture_loader(file->string(), &error);
    if (!tex) {
        log(error);
        return nullptr;
    }
    textures_[path] = tex;
    return tex;
}

}  // namespace eng
