#include "engine/Resources.h"

#include <algorithm>
#include <cstdio>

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
}  // namespace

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

std::optional<std::string> Resources::load_text(const std::string& path) const {
    const auto file = locate(path, ".xml|.txt|.json|.tsv|");
    if (!file) {
        log("resource not found: " + path);
        return std::nullopt;
    }
    // One read of the whole file: the stage catalog is read again before every stage.
    std::FILE* f = std::fopen(file->c_str(), "rb");
    if (f == nullptr) {
        log("cannot read resource: " + file->string());
        return std::nullopt;
    }
    std::string text;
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
