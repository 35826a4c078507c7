// Fuzzes the picture catalog reader; an accepted catalog must also build a progress record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "logic/MapCatalog.h"
#include "logic/MemoryPrefs.h"
#include "logic/ProgressRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    for (const SystemLanguage language : {SystemLanguage::English, SystemLanguage::German}) {
        const LoadResult<MapCatalog> catalog = ReadMapCatalog(text, language);
        if (!catalog) {
            if (catalog.error().empty()) {
                std::abort();  // a rejection must say why
            }
            continue;
        }
        const MemoryPrefs prefs({{"1001", 1}, {"10001", 1}, {"10001_3", 1}, {"Coin", 4}});
        ProgressRecord record;
        record.GameDataToString(catalog.value(), prefs);
    }
    return 0;
}
