// Fuzzes the PNG header check that sizes a texture before it is decoded: a size it gives is
// always one a texture can have.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view head(reinterpret_cast<const char*>(bytes), size);
    if (const auto found = eng::png_header_size(head)) {
        const auto [w, h] = *found;
        if (w < 1 || h < 1 || w > 16384 || h > 16384) {
            std::abort();
        }
    }
    return 0;
}
