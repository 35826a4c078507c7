// A stage as a short code of plain letters and digits a player can hand to a friend: the
// picture, its colours and the stage's blocks and tray, packed, versioned and checksummed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "logic/BoardGeometry.h"
#include "logic/LoadResult.h"
#include "logic/StageData.h"

namespace tessera {

// What a code carries: a picture of up to 9 × 9 pixels, top row first, and its stage.
struct SharedStage {
    int width = 0;
    int height = 0;
    std::vector<Rgba8> pixels;
    StageData stage;

    bool operator==(const SharedStage&) const = default;
};

inline constexpr int kShareCodeVersion = 1;
inline constexpr int kMaxSharedSide = 9;
// Longer than any code of a 9 × 9 picture with its blocks; a longer paste is not a code.
inline constexpr std::size_t kMaxShareCodeLength = 1500;

// The code of a stage; positions keep two decimals, as the stage catalog writes them. Empty
// when the stage cannot travel as a code (a picture over 9 × 9, more than 255 colours or
// blocks, a shape or colour number over 255).
std::string ShareCode(const SharedStage& shared);

// The code's letters of a packed body: its checksum appended, written five bits a letter. The
// encoder frames its body so; a test forges bodies no encoder makes with it.
std::string FramedShareCode(std::vector<std::uint8_t> body);

// The stage of a code, or one line saying why it is not one: damaged, of a newer version,
// too long. Spaces, dashes and lower case in a pasted code are forgiven.
LoadResult<SharedStage> ReadShareCode(std::string_view code);

}  // namespace tessera
