// Text resources and textures by resource path: "Xml/imgInfo" is Resources/Xml/imgInfo.xml
// under the assets folder, or under the overlay folder when one is given and has the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Kept.h"
#include "engine/Texture.h"

namespace eng {

class Resources {
  public:
    Resources(std::filesystem::path assets, std::filesystem::path overlay = {});

    // The file behind a resource path, or none; paths leaving the assets folders are refused.
    std::optional<std::filesystem::path> locate(const std::string& path,
                                                const std::string& extensions) const;
    std::optional<std::string> load_text(const std::string& path) const;
    // The file load_text reads for a resource path, or none.
    std::optional<std::filesystem::path> text_file(const std::string& path) const;
    // The resource paths (without extension) of every file with that extension in a folder,
    // sorted; a file of the overlay folder stands in for the same name in the assets.
    std::vector<std::string> list(const std::string& folder, const std::string& extension) const;
    // Textures are decoded by the back end's loader and cached by path.
    std::shared_ptr<Texture> load_texture(const std::string& path);
    std::function<std::shared_ptr<Texture>(const std::string& file, std::string* error)>
        texture_loader;

    // Pictures painted at run time, kept under a key that names everything they were painted
    // from: the first call paints, every later one shares the picture while it is kept. The
    // cache is bounded: once its pictures take more than `painted_bound` bytes, those no live
    // sprite holds are released, the least recently asked for first.
    SpritePtr painted(const std::string& key, const std::function<SpritePtr()>& paint);
    bool has_painted(const std::string& key) const { return painted_.count(key) != 0; }
    // The picture painted under `key`, or null while there is none.
    SpritePtr find_painted(const std::string& key);
    std::size_t painted_count() const { return painted_.size(); }
    // How many of them have a key starting with `prefix`.
    std::size_t painted_count(std::string_view prefix) const;
    // The pixels the kept pictures take, in bytes.
    std::size_t painted_bytes() const { return painted_bytes_; }
    void set_painted_bound(std::size_t bytes);
    // Releases the pictures under keys starting with `prefix` that no live sprite holds.
    void release_unused(std::string_view prefix);
    // Above what the main screen paints ahead for the chapter in front (about 72 MB).
    static constexpr std::size_t default_painted_bound = std::size_t{96} << 20;
    // What else the world makes once from what names it: painters, sets of frames, tallies.
    Kept& kept() { return kept_; }

    const std::filesystem::path& assets() const { return assets_; }
    const std::filesystem::path& overlay() const { return overlay_; }

  private:
    std::filesystem::path assets_, overlay_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    struct Painted {
        SpritePtr sprite;
        std::size_t bytes = 0;
        std::uint64_t asked = 0;  // the ask it was last asked for in
    };
    void keep_within_bound();

    std::map<std::string, Painted, std::less<>> painted_;
    std::size_t painted_bytes_ = 0, painted_bound_ = default_painted_bound;
    std::uint64_t asks_ = 0;
    Kept kept_;
};

}  // namespace eng
