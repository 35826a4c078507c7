// Fuzzes the PNG header check that sizes a picture before it is decoded: it reads only the
// bytes it was given, and a size it gives is the one the header holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/PngHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view head(reinterpret_cast<const char*>(bytes), size);
    if (const auto found = eng::png_header_size(head)) {
        if (size < eng::png_header_bytes) {
            std::abort();
        }
        const auto word = [&](std::size_t at) {
            return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
                   std::uint32_t{bytes[at + 2]} << 8 | std::uint32_t{bytes[at + 3]};
        };
        if (found->width != word(16) || found->height != word(20)) {
            std::abort();
        }
    }
    return 0;
}
