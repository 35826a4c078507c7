/*
 * Parses the attribute texts of one stage into numbers, blocks and empty cells. Both entry points
 * run Construct, which reads what it can and returns the first fault: the constructor ignores that
 * fault and keeps the result, while FromCatalog turns it into a failure. Blocks and empty cells
 * come as flat lists separated by bars. Pieces hands these out one by one, so the order of the
 * Next() calls is the format.
 */
#include "content/StageData.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "content/TextNumbers.h"

namespace {

constexpr std::size_t kGroupSize = 5;

// Bars plus one: "1|2|3" gives 3. An empty text gives 1, not 0, which the checks on its callers'
// side have to allow for.
std::size_t PieceCount(std::string_view text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '|')) + 1;
}

// Walks the "|"-separated pieces of a text without building a list of them.
class Pieces {
  public:
    explicit Pieces(std::string_view text) : rest_(text) {}

    // Without a further bar the rest is the last piece. After that each call returns an empty
    // view, so reading past the end is harmless but cannot be told from an empty piece; callers
    // work out the number of pieces beforehand.
    std::string_view Next() {
        const std::size_t at = rest_.find('|');
        const std::string_view piece = rest_.substr(0, at);
        rest_ = at == std::string_view::npos ? std::string_view{} : rest_.substr(at + 1);
        return piece;
    }

  private:
    std::string_view rest_;
};

std::string Counted(std::size_t n, std::string_view thing) {
    return std::to_string(n) + " " + std::string(thing) + (n == 1 ? "" : "s");
}

// Returns an empty text when the count fits. For 3 blocks, 12 values fail the first test, 20
// values fail the second with 4 groups, and 10 values pass, as fewer groups than blocks is no
// fault. An empty attribute counts as 1 value and so fails.
std::string GroupFault(std::string_view attribute, std::size_t pieces, int blocks) {
    const std::string name = '"' + std::string(attribute) + '"';
    if (pieces % kGroupSize != 0) {
        return name + " holds " + Counted(pieces, "value") + ", not whole groups of five";
    }
    if (pieces / kGroupSize > static_cast<std::size_t>(blocks)) {
        return name + " holds " + Counted(pieces / kGroupSize, "group") + " for " +
               Counted(static_cast<std::size_t>(blocks), "block");
    }
    return {};
}

// Fills one block per whole group of five; blocks without a group keep zeros.
std::vector<StageData::BlockData> ReadBlocks(std::string_view text, int blocks) {
    std::vector<StageData::BlockData> set(static_cast<std::size_t>(blocks));
    // Incomplete and surplus groups are left unread: 12 values for 3 blocks give 12 / 5 = 2
    // groups, and the last two values are ignored.
    const std::size_t groups = std::min(PieceCount(text) / kGroupSize, set.size());
    Pieces pieces(text);
    for (std::size_t i = 0; i < groups; ++i) {
        StageData::BlockData& block = set[i];
        block.tileNum = WholeOrZero(pieces.Next());
        block.colorNum = WholeOrZero(pieces.Next());
        block.xPos = DecimalOrZero(pieces.Next());
        block.yPos = DecimalOrZero(pieces.Next());
        block.rotateNum = WholeOrZero(pieces.Next());
    }
    return set;
}

std::vector<StageData::EmptyData> ReadEmptyCells(std::string_view text) {
    // Two values make a cell, so an odd last one is dropped: 5 pieces give 2 cells.
    std::vector<StageData::EmptyData> set(PieceCount(text) / 2);
    Pieces pieces(text);
    for (StageData::EmptyData& cell : set) {
        cell.xPos = WholeOrZero(pieces.Next());
        cell.yPos = WholeOrZero(pieces.Next());
    }
    return set;
}

}  // namespace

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
    if (count < 0) {
        note("blocknum " + std::to_string(count) + " is negative");
    } else if (count > kMaxBlockCount) {
        note("blocknum " + std::to_string(count) + " is above " + std::to_string(kMaxBlockCount));
    }
    // A stage without blocks cannot be played and keeps no arrays.
    if (count <= 0) {
        return fault;
    }
    // A count above the limit has been noted as a fault already; the cap bounds what the lenient
    // constructor still allocates and reads.
    const int blocks = std::min(count, kMaxBlockCount);

    // The order of these checks decides which fault is reported: the block count first, then data,
    // hintdata and emptydata.
    note(GroupFault("data", PieceCount(_data), blocks));
    note(GroupFault("hintdata", PieceCount(_hintData), blocks));
    BlockDataSet = ReadBlocks(_data, blocks);
    hintDataSet = ReadBlocks(_hintData, blocks);

    const std::size_t emptyPieces = PieceCount(_emptyData);
    // A single piece, which is also what an empty text gives, means no empty cells, so it must not
    // reach the odd-number check below.
    if (emptyPieces >= 2) {
        if (emptyPieces % 2 != 0) {
            note("\"emptydata\" holds " + std::to_string(emptyPieces) + " values, an odd number");
        }
        emptyDataSet = ReadEmptyCells(_emptyData);
    }
    return fault;
}
