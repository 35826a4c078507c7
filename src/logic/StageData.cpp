#include "logic/StageData.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "logic/PieceReader.h"

namespace {

constexpr std::size_t kGroupSize = 5;

std::string Counted(std::size_t n, std::string_view thing) {
    return std::to_string(n) + " " + std::string(thing) + (n == 1 ? "" : "s");
}

std::string GroupFault(std::string_view attribute, std::size_t pieces, std::size_t blocks) {
    const auto name = [attribute] { return '"' + std::string(attribute) + '"'; };
    if (pieces % kGroupSize != 0) {
        return name() + " holds " + Counted(pieces, "value") + ", not whole groups of five";
    }
    if (pieces / kGroupSize > blocks) {
        return name() + " holds " + Counted(pieces / kGroupSize, "group") + " for " +
               Counted(blocks, "block");
    }
    return {};
}

// Fills one block per whole group of five, in one pass over the text; blocks without a group
// keep zeros, and an incomplete last group is dropped. Returns what breaks the group
// structure, empty when nothing does.
std::string ReadBlocks(std::string_view attribute, std::string_view text,
                       std::vector<StageData::BlockData>& set) {
    PieceReader pieces(text);
    for (StageData::BlockData& block : set) {
        const StageData::BlockData read{pieces.Whole(), pieces.Whole(), pieces.Decimal(),
                                        pieces.Decimal(), pieces.Whole()};
        if (pieces.Count() % kGroupSize != 0) {
            break;
        }
        block = read;
        if (pieces.Done()) {
            break;
        }
    }
    while (!pieces.Done()) {
        pieces.Text();
    }
    return GroupFault(attribute, pieces.Count(), set.size());
}

// Returns the cells, or none for fewer than two values; an odd last value is dropped.
std::optional<std::vector<StageData::EmptyData>> ReadEmptyCells(std::string_view text,
                                                                std::size_t& count) {
    std::vector<StageData::EmptyData> set;
    PieceReader pieces(text);
    while (!pieces.Done()) {
        const StageData::EmptyData cell{pieces.Whole(), pieces.Whole()};
        if (pieces.Count() % 2 == 0) {
            set.push_back(cell);
        }
    }
    count = pieces.Count();
    if (count < 2) {
        return std::nullopt;
    }
    return set;
}

// The separators of a text, sixteen bytes at a time where the processor compares that many at
// once (eight elsewhere): the whole stage catalog is counted each time its text changes, and a
// byte-by-byte count was a fifth of that read.
std::size_t CountSeparators(std::string_view text) {
    std::size_t n = 0, i = 0;
#if defined(__SSE2__)
    const __m128i bar = _mm_set1_epi8('|');
    for (; i + 16 <= text.size(); i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        const auto hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, bar)));
        n += static_cast<std::size_t>(__builtin_popcount(hits));
    }
#else
    constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fULL, kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kPattern = kOnes * static_cast<unsigned char>('|');
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        const std::uint64_t x = word ^ kPattern;  // a zero byte where the separator stands
        // The high bit of each byte that was zero, exactly, then one per such byte summed.
        const std::uint64_t zero = ~(((x & kLow7) + kLow7) | x | kLow7);
        n += ((zero >> 7) * kOnes) >> 56;
    }
#endif
    for (; i < text.size(); ++i) {
        n += text[i] == '|';
    }
    return n;
}

// As many pieces as a PieceReader reads: one more than there are separators (an empty text is
// one empty piece).
std::size_t CountPieces(std::string_view text) {
    return CountSeparators(text) + 1;
}

std::string CountFault(int count) {
    if (count < 0) {
        return "blocknum " + std::to_string(count) + " is negative";
    }
    if (count > StageData::kMaxBlockCount) {
        return "blocknum " + std::to_string(count) + " is above " +
               std::to_string(StageData::kMaxBlockCount);
    }
    return {};
}

std::string EmptyCellsFault(std::size_t pieces) {
    if (pieces >= 2 && pieces % 2 != 0) {
        return "\"emptydata\" holds " + std::to_string(pieces) + " values, an odd number";
    }
    return {};
}

}  // namespace

std::string StageData::StructureFault(std::string_view _arrNum, std::string_view _data,
                                      std::string_view _hintData, std::string_view _emptyData) {
    const int count = WholeOrZero(_arrNum);
    if (std::string fault = CountFault(count); !fault.empty() || count <= 0) {
        return fault;
    }
    const std::size_t blocks = static_cast<std::size_t>(count);
    for (std::string fault : {GroupFault("data", CountPieces(_data), blocks),
                              GroupFault("hintdata", CountPieces(_hintData), blocks),
                              EmptyCellsFault(CountPieces(_emptyData))}) {
        if (!fault.empty()) {
            return fault;
        }
    }
    return {};
}

StageData::StageData(std::string_view _key, std::string_view _storageSize,
                     std::string_view _useSpin, std::string_view _arrNum, std::string_view _data,
                     std::string_view _hintData, std::string_view _emptyData) {
    Construct(_key, _storageSize, _useSpin, _arrNum, _data, _hintData, _emptyData);
}

LoadResult<StageData> StageData::FromCatalog(std::string_view _key, std::string_view _storageSize,
                                             std::string_view _useSpin, std::string_view _arrNum,
                                             std::string_view _data, std::string_view _hintData,
                                             std::string_view _emptyData) {
    StageData stage;
    std::string fault =
        stage.Construct(_key, _storageSize, _useSpin, _arrNum, _data, _hintData, _emptyData);
    if (!fault.empty()) {
        return LoadResult<StageData>::Failure(std::move(fault));
    }
    return LoadResult<StageData>::Success(std::move(stage));
}

std::string StageData::Construct(std::string_view _key, std::string_view _storageSize,
                                 std::string_view _useSpin, std::string_view _arrNum,
                                 std::string_view _data, std::string_view _hintData,
                                 std::string_view _emptyData) {
    key = WholeOrZero(_key);
    storageSize = DecimalOrZero(_storageSize);
    useSpin = TruthOrFalse(_useSpin);
    const int count = WholeOrZero(_arrNum);

    // Every part is still read after a fault, so that the lenient constructor gets all it can;
    // the first fault found is the one reported.
    std::string fault;
    const auto note = [&fault](std::string found) {
        if (fault.empty()) {
            fault = std::move(found);
        }
    };
    note(CountFault(count));
    // A stage without blocks cannot be played and keeps no arrays.
    if (count <= 0) {
        return fault;
    }
    const std::size_t blocks = static_cast<std::size_t>(std::min(count, kMaxBlockCount));

    BlockDataSet.emplace(blocks);
    hintDataSet.emplace(blocks);
    note(ReadBlocks("data", _data, *BlockDataSet));
    note(ReadBlocks("hintdata", _hintData, *hintDataSet));

    std::size_t emptyPieces = 0;
    emptyDataSet = ReadEmptyCells(_emptyData, emptyPieces);
    note(EmptyCellsFault(emptyPieces));
    return fault;
}
