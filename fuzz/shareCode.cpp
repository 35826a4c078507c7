// Fuzzes the share-code reader: whatever is pasted, it gives a stage or one line, and a stage it
// gives makes the same code again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "logic/ShareCode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const auto read = tessera::ReadShareCode(text);
    if (!read) {
        if (read.error().empty() || read.error().find('\n') != std::string::npos) {
            std::abort();  // a refusal is one line
        }
        return 0;
    }
    const tessera::SharedStage& shared = read.value();
    if (shared.pixels.size() != static_cast<std::size_t>(shared.width * shared.height) ||
        shared.stage.BlockDataSet->size() != shared.stage.hintDataSet->size()) {
        std::abort();
    }
    const auto again = tessera::ReadShareCode(tessera::ShareCode(shared));
    if (!again || !(again.value() == shared)) {
        std::abort();
    }
    return 0;
}
