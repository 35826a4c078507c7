// Fuzzes reading a text table (Text/*.tsv): a rejection says why and adds nothing, and the
// texts of an accepted table format with values without running past their ends.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "logic/TextTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    TextTable table;
    std::string error;
    if (!table.Read(text, "Text/fuzz.tsv", &error)) {
        if (error.empty() || table.size() != 0) {
            std::abort();
        }
        return 0;
    }
    // Every row's first field is its key: each must be found again, in every language.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        const std::string_view key = line.substr(0, line.find('\t'));
        if (key.empty() || key.front() == '#' || line.find('\t') == std::string_view::npos) {
            continue;
        }
        if (!table.Has(key) || table.RowOf(key) == nullptr) {
            std::abort();
        }
        for (int language = 0; language <= static_cast<int>(SystemLanguage::Other); ++language) {
            (void)FormatText(table.Get(key, static_cast<SystemLanguage>(language)), {"a", "{1}"});
        }
    }
    (void)FormatText(text, {"x", "y", "z"});
    return 0;
}
