/*
 * Checks the fixed first 16 bytes of a PNG, then reads the two sizes behind them; the file variant
 * only fetches the bytes.
 */
#include "engine/PngHeader.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace eng {

std::optional<PngHeaderSize> png_header_size(std::string_view head) {
    constexpr std::array<unsigned char, 16> start = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                                     0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    // The length test comes first: the comparison and the reads below rely on 24 bytes being
    // there.
    if (head.size() < png_header_bytes ||
        !std::equal(start.begin(), start.end(), head.begin(),
                    [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); })) {
        return std::nullopt;
    }
    const auto word = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            // Big-endian: 00 00 04 38 gives 1080. The cast keeps bytes from 0x80 up from turning
            // negative.
            v = v << 8 | static_cast<unsigned char>(head[at + i]);
        }
        return v;
    };
    return PngHeaderSize{word(16), word(20)};
}

std::optional<PngHeaderSize> read_png_header_size(const std::filesystem::path& file) {
    std::array<char, png_header_bytes> head{};
    std::ifstream in(file, std::ios::binary);
    // A file shorter than the header fails here too.
    if (!in.read(head.data(), head.size())) {
        return std::nullopt;
    }
    return png_header_size(std::string_view(head.data(), head.size()));
}

}  // namespace eng
