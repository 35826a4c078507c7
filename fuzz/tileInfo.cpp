// Fuzzes the block shape catalog reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "logic/TileCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const LoadResult<TileCatalog> catalog = ReadTileCatalog(text);
    if (!catalog && catalog.error().empty()) {
        std::abort();  // a rejection must say why
    }
    return 0;
}
