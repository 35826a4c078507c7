// Fuzzes the stage catalog reader; the lenient stage construction on its own when the input is
// seven texts separated by NUL bytes; and the quick piece readings against the single ones.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "logic/PieceReader.h"
#include "logic/StageCatalog.h"
#include "logic/TextNumbers.h"

namespace {

void CheckShape(const StageData& stage) {
    if (stage.BlockDataSet.has_value() != stage.hintDataSet.has_value()) {
        std::abort();
    }
    if (stage.BlockDataSet && stage.BlockDataSet->size() != stage.hintDataSet->size()) {
        std::abort();
    }
}

// Reading pieces in a row must give what reading each piece alone gives.
void CheckPieces(std::string_view text) {
    PieceReader wholes(text), decimals(text);
    for (const std::string_view piece : SplitAt(text, '|')) {
        const float quick = decimals.Decimal(), single = DecimalOrZero(piece);
        if (wholes.Whole() != WholeOrZero(piece) ||
            std::memcmp(&quick, &single, sizeof quick) != 0) {
            std::abort();
        }
    }
    if (!wholes.Done() || !decimals.Done()) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const LoadResult<StageCatalog> catalog = ReadStageCatalog(text);
    if (catalog) {
        for (const auto& entry : catalog.value()) {
            CheckShape(entry.second);
        }
    } else if (catalog.error().empty()) {
        std::abort();  // a rejection must say why
    }

    CheckPieces(text);
    const std::vector<std::string_view> parts = SplitAt(text, '\0');
    if (parts.size() == 7) {
        CheckShape(StageData(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], parts[6]));
    }
    return 0;
}
