// Reading and writing PNG files as engine textures, through SDL2_image.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Texture.h"

namespace eng::sdl {

// The texture, or null with `error` set.
std::shared_ptr<Texture> load_texture(const std::string& path, std::string* error = nullptr);
// The PNG file of the texture's pixels, made in memory; none with `error` set.
std::optional<std::string> encode_png(const Texture& texture, std::string* error = nullptr);
// Every picture the game and its tools write goes through here: encoded in memory, then written
// whole beside the old file, flushed and renamed over it. A failure (a full disk among them)
// says so in `error` and leaves the old file.
bool save_png(const Texture& texture, const std::string& path, std::string* error = nullptr);

}  // namespace eng::sdl
