// The colours of each chapter: nine block colours plus the tones of the board, frame, screens
// and UI. Chapters are numbered 0..3 as the game counts them (candy, crystal, gear, digital).
#pragma once

#include <array>

#include "art/Color.h"

namespace art {

enum class Chapter { Candy = 0, Crystal = 1, Gear = 2, Digital = 3 };

constexpr int kChapterCount = 4;
constexpr int kBlockColorCount = 9;

struct Palette {
    const char* name = "";
    std::array<Color, kBlockColorCount> blocks{};
    Color backgroundTop;     // screen backdrop, top
    Color backgroundBottom;  // screen backdrop, bottom
    Color board;             // the plate under the board's cells
    Color cell;              // tint of a free board cell (picture cells are painted white)
    Color frame;             // the line around the picture
    Color frameLight;        // its highlight
    Color shadow;            // drop shadows, with their alpha
    Color accent;            // buttons and highlights
    Color accentDark;        // their pressed or shaded side
    Color panel;             // popup panels
    Color ink;               // text and icons on panels
    Color alert;             // overlap marker
    Color slot;              // slot marker in the tray, with its alpha
    Color filled;            // pre-placed empty cell
};

// Any chapter number outside 0..3 gives the first chapter, as the game's sprite lookups do.
Chapter ChapterOf(int chapterNum);
const Palette& PaletteOf(Chapter chapter);
const Palette& PaletteOf(int chapterNum);

}  // namespace art
