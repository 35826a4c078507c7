// Fuzzes storing a progress record: a rejected record stores nothing, an accepted one has only
// keys the store's file can hold, and written out again it reads back to the same pairs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "logic/MemoryPrefs.h"
#include "logic/ProgressRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    const std::map<std::string, int> before = {{"Coin", 40}, {"1001", 1}};
    MemoryPrefs prefs(before);
    ProgressRecord record;
    const RestoreResult result = record.StringToGameData(text, prefs);
    if (!result) {
        if (result.error.empty() || prefs.values != before || prefs.saveCount != 0) {
            std::abort();
        }
        return 0;
    }
    const OrderedMap<std::string, int> pairs = record.parseData;
    for (const auto& [key, value] : pairs) {
        try {
            (void)nlohmann::json(key).dump();
        } catch (const nlohmann::json::exception&) {
            std::abort();  // the store's writer would throw at the next save
        }
    }
    record.DataBoxing();
    MemoryPrefs again;
    ProgressRecord reread;
    if (!reread.StringToGameData(record.data, again) || reread.parseData.size() != pairs.size()) {
        std::abort();
    }
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (reread.parseData[i] != pairs[i]) {
            std::abort();
        }
    }
    return 0;
}
