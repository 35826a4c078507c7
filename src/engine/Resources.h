// Text resources and textures by resource path: "Xml/imgInfo" is Resources/Xml/imgInfo.xml
// under the assets folder, or under the overlay folder when one is given and has the file.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Texture.h"

namespace eng {

// The width and height a PNG file's first 24 bytes give, from 1 to 16384 each, without
// decoding it; none for anything else.
std::optional<std::pair<int, int>> png_header_size(std::string_view bytes);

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

    // Pictures painted at run time, kept for the whole run under a key that names everything
    // they were painted from: the first call paints, every later one shares the picture.
    SpritePtr painted(const std::string& key, const std::function<SpritePtr()>& paint);
    bool has_painted(const std::string& key) const { return painted_.count(key) != 0; }
    std::size_t painted_count() const { return painted_.size(); }

    const std::filesystem::path& assets() const { return assets_; }
    const std::filesystem::path& overlay() const { return overlay_; }

  private:
    std::filesystem::path assets_, overlay_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::map<std::string, SpritePtr, std::less<>> painted_;
};

}  // namespace eng
