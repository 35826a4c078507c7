/*
 * Turns resource paths into files, looking under the overlay folder before the assets, and keeps
 * two caches of pictures. Text and texture loads both find their file through locate, while list
 * walks the folders itself. Loaded textures stay cached by path, and nothing here drops them.
 * Painted pictures are cached by key with their size and the number of their last ask, and are
 * released when the total passes a bound. Every insertion and release must adjust painted_bytes_
 * by the entry's stored size, or the bound stops matching what is kept.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "engine/Log.h"
#include "engine/PngHeader.h"
#include "engine/WholeFile.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
bool safe(const std::string& path) {
    if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos) {
        return false;
    }
    // Whole parts are compared, so "a..b" passes while "a/../b" is refused.
    for (const auto& part : fs::path(path)) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

// The width and height a PNG file's header gives, without decoding it; none for another file.
std::optional<std::pair<int, int>> PngSize(const fs::path& file) {
    const auto size = read_png_header_size(file);
    // Pictures of more than 16384 pixels a side are decoded at once, and refused there if bad.
    if (!size || size->width == 0 || size->height == 0 || size->width > 16384 ||
        size->height > 16384) {
        return std::nullopt;
    }
    return std::pair{static_cast<int>(size->width), static_cast<int>(size->height)};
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
    // Every extension is tried in one root before the next root, so an overlay .json wins over an
    // .xml of the same name in the assets.
    for (const auto& root : roots) {
        std::size_t start = 0;
        // The bound is inclusive so that a trailing bar yields a last, empty extension: for
        // ".png|" the second round has start 5, equal to the size, and tries the path exactly as
        // given.
        while (start <= extensions.size()) {
            const auto bar = extensions.find('|', start);
            const std::string ext = extensions.substr(
                start, bar == std::string::npos ? std::string::npos : bar - start);
            const fs::path candidate = root / (path + ext);
            std::error_code ec;
            // With the error code, a file that cannot be queried counts as absent instead of
            // throwing.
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
    auto text = read_whole_file(*file);
    if (!text) {
        log("cannot read resource: " + file->string());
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
        // A missing folder sets ec and gives an end iterator, so that root adds nothing.
        // Subfolders are not entered, and the extension must be given with its dot to match.
        for (const auto& entry : fs::directory_iterator(root / "Resources" / folder, ec)) {
            if (entry.is_regular_file(ec) && entry.path().extension() == extension) {
                names.push_back(folder + "/" + entry.path().stem().string());
            }
        }
    }
    // Directory order is unspecified; sorting also brings equal names from both roots together,
    // which unique needs to drop them.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

namespace {

std::size_t PixelBytes(const SpritePtr& sprite) {
    // The cast comes first so that the whole product is computed in size_t. A result of 0 marks an
    // entry that is never released.
    return sprite && sprite->texture ? static_cast<std::size_t>(sprite->texture->width()) *
                                           sprite->texture->height() * sizeof(Rgba8)
                                     : 0;
}

// Held by nothing but the cache: a scene object's image or a screen's own list holds another
// reference to the sprite, or to its texture.
bool Unused(const SpritePtr& sprite) {
    return sprite.use_count() == 1 && (!sprite->texture || sprite->texture.use_count() == 1);
}

}  // namespace

SpritePtr Resources::painted(const std::string& key, const std::function<SpritePtr()>& paint) {
    if (auto it = painted_.find(key); it != painted_.end()) {
        it->second.asked = ++asks_;
        return it->second.sprite;
    }
    // A null result is not kept, so the next call for the key paints again.
    SpritePtr sprite = paint();
    if (sprite) {
        const std::size_t bytes = PixelBytes(sprite);
        painted_.emplace(key, Painted{sprite, bytes, ++asks_});
        painted_bytes_ += bytes;
        if (painted_bytes_ > painted_bound_) {
            // The local sprite is a second reference, so the picture just painted cannot be
            // released here even if it alone exceeds the bound.
            keep_within_bound();
        }
    }
    return sprite;
}

SpritePtr Resources::find_painted(const std::string& key) {
    const auto it = painted_.find(key);
    if (it == painted_.end()) {
        return nullptr;
    }
    // Finding a picture counts as an ask and postpones its release.
    it->second.asked = ++asks_;
    return it->second.sprite;
}

std::size_t Resources::painted_count(std::string_view prefix) const {
    std::size_t count = 0;
    // Keys are sorted, so those sharing a prefix form one run starting at lower_bound; an empty
    // prefix covers them all.
    for (auto it = painted_.lower_bound(prefix);
         it != painted_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
        ++count;
    }
    return count;
}

void Resources::set_painted_bound(std::size_t bytes) {
    painted_bound_ = bytes;
    // A lower bound takes effect at once, though pictures still in use can keep the total above
    // it.
    keep_within_bound();
}

void Resources::keep_within_bound() {
    // Marks without pixels cost nothing and stay.
    std::vector<std::map<std::string, Painted, std::less<>>::iterator> unused;
    for (auto it = painted_.begin(); it != painted_.end(); ++it) {
        if (it->second.bytes > 0 && Unused(it->second.sprite)) {
            unused.push_back(it);
        }
    }
    std::sort(unused.begin(), unused.end(),
              [](const auto& a, const auto& b) { return a->second.asked < b->second.asked; });
    // Erasing from a map leaves its other iterators valid. With a bound of 96, a total of 100 and
    // unused pictures of 3 and 4, oldest first, both go: 100, 97, 93.
    for (const auto& it : unused) {
        if (painted_bytes_ <= painted_bound_) {
            break;
        }
        painted_bytes_ -= it->second.bytes;
        painted_.erase(it);
    }
}

void Resources::release_unused(std::string_view prefix) {
    for (auto it = painted_.lower_bound(prefix);
         it != painted_.end() && it->first.compare(0, prefix.size(), prefix) == 0;) {
        // The bound plays no part here: unused pictures under the prefix go even when there is
        // room.
        if (it->second.bytes > 0 && Unused(it->second.sprite)) {
            painted_bytes_ -= it->second.bytes;
            it = painted_.erase(it);
        } else {
            ++it;
        }
    }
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
    // Files without a usable PNG header are decoded right here; a failure is logged and not
    // cached, so a later call tries again.
    auto tex = texture_loader(file->string(), &error);
    if (!tex) {
        log(error);
        return nullptr;
    }
    textures_[path] = tex;
    return tex;
}

}  // namespace eng
