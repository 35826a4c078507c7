// Reading and writing PNG files as engine textures, through SDL2_image.
#pragma once

#include <memory>
#include <string>

#include "engine/Texture.h"

namespace eng::sdl {

// The texture, or null with `error` set.
std::shared_ptr<Texture> load_texture(const std::string& path, std::string* error = nullptr);
bool save_png(const Texture& texture, const std::string& path, std::string* error = nullptr);

}  // namespace eng::sdl
