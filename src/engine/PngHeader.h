// The picture size a PNG file's header gives, read from its first bytes without decoding it:
// what a picture will cost is known before anything is spent on it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace eng {

struct PngHeaderSize {
    std::uint32_t width = 0, height = 0;
};

// The signature and the image header chunk.
inline constexpr std::size_t png_header_bytes = 24;

// The size in the header of a PNG file starting with `head`; none when it is not one.
std::optional<PngHeaderSize> png_header_size(std::string_view head);
// The same, from the first bytes of a file.
std::optional<PngHeaderSize> read_png_header_size(const std::filesystem::path& file);

}  // namespace eng
