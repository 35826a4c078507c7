/*
 * Keeps one constant palette for each chapter and looks it up by enum value or by number. A number
 * first passes through ChapterOf, which brings it into range, and the enum value then serves
 * directly as the index into the table. Callers get references into that table, so nothing is
 * copied and they stay valid while the program runs.
 */
#include "art/Palette.h"

namespace art {

namespace {

// Rows must stand in the order of Chapter's values, and the values in a row in the order of
// Palette's fields. Two swapped colours still compile, so check by position: after the nine
// blocks, the seventh colour is the shadow and the thirteenth the slot, the two given with an
// alpha.
const std::array<Palette, kChapterCount> kPalettes{{
    {
        "candy",
        {Hex(0xf78fb3), Hex(0xff9f86), Hex(0xffdc6e), Hex(0xc4e77f), Hex(0x86dfbf), Hex(0x8fd0f2),
         Hex(0x9ea8f2), Hex(0xc9a2ec), Hex(0xf27fd0)},
        Hex(0xfde3ee),
        Hex(0xe9dcf7),
        Hex(0xfff7fa),
        Hex(0xf6d9e6),
        Hex(0xd9588a),
        Hex(0xff9cc1),
        Hex(0x8a3a66, 0.30f),
        Hex(0xff7fab),
        Hex(0xd4557f),
        Hex(0xfff9fb),
        Hex(0x7a3d5c),
        Hex(0xff4d6d),
        Hex(0xb0668a, 0.26f),
        Hex(0xe7b7cd),
    },
    {
        "crystal",
        {Hex(0x8fd8ff), Hex(0x5fe0dc), Hex(0x2fb3ad), Hex(0x4d86e8), Hex(0x8a9bf7), Hex(0x9e6fe6),
         Hex(0xcc8ff2), Hex(0xc7ecff), Hex(0x3aa4e6)},
        Hex(0x1c3260),
        Hex(0x0e1836),
        Hex(0xeaf6ff),
        Hex(0xbcd8ee),
        Hex(0x3d6fb8),
        Hex(0xa9e2ff),
        Hex(0x0a1838, 0.34f),
        Hex(0x56c8f0),
        Hex(0x2c7fb8),
        Hex(0xf2f9ff),
        Hex(0x1f3d6e),
        Hex(0xff5a8a),
        Hex(0x2a5a8c, 0.28f),
        Hex(0x8fb4d8),
    },
    {
        "gear",
        {Hex(0xd9a943), Hex(0xc8703c), Hex(0xa6773f), Hex(0x8e9ba8), Hex(0xa84f32), Hex(0x9a9548),
         Hex(0x7d5538), Hex(0x5f6b78), Hex(0xe8c35e)},
        Hex(0x5a3c28),
        Hex(0x2e1e14),
        Hex(0xf4ead6),
        Hex(0xd6c3a0),
        Hex(0x6b4528),
        Hex(0xe0b968),
        Hex(0x2a170b, 0.36f),
        Hex(0xd8a24a),
        Hex(0x8c5a2a),
        Hex(0xf7efe0),
        Hex(0x4a2f1c),
        Hex(0xe0452c),
        Hex(0x6b4a2c, 0.28f),
        Hex(0x8b7358),
    },
    {
        "digital",
        {Hex(0x2ef2ff), Hex(0xff3df0), Hex(0x9dff3a), Hex(0xffe83a), Hex(0xff8c2e), Hex(0xff4f8b),
         Hex(0x4f7bff), Hex(0xa64dff), Hex(0x3affa8)},
        Hex(0x141a38),
        Hex(0x06070f),
        Hex(0x10142a),
        Hex(0x262d52),
        Hex(0x2ef2ff),
        Hex(0xb8fbff),
        Hex(0x000000, 0.45f),
        Hex(0x2ef2ff),
        Hex(0x1488a8),
        Hex(0x1a2040),
        Hex(0xd8f8ff),
        Hex(0xff3d6e),
        Hex(0x2ef2ff, 0.22f),
        Hex(0x3a4470),
    },
}};

}  // namespace

// The range is tested before the cast: 2 gives Gear, while -1 and 4 give Candy.
Chapter ChapterOf(int chapterNum) {
    return chapterNum >= 0 && chapterNum < kChapterCount ? static_cast<Chapter>(chapterNum)
                                                         : Chapter::Candy;
}

// The index is not checked, so pass a named chapter; plain numbers belong in the overload below.
const Palette& PaletteOf(Chapter chapter) {
    return kPalettes[static_cast<std::size_t>(chapter)];
}

const Palette& PaletteOf(int chapterNum) {
    return PaletteOf(ChapterOf(chapterNum));
}

}  // namespace art
