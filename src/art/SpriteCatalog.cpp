/*
 * Renders the fixed sprites and gathers them, each with its load name and scale, in one list
 * returned by value. StaticSprites first runs AddChapter for every chapter, which puts that
 * chapter's pictures under its own folder, then appends the shared interface, world and icon
 * sprites. The images are rendered during the call, so each call repeats the whole work and the
 * result holds all the pixels at once.
 */
#include "art/SpriteCatalog.h"

#include <string>
#include <utility>

#include "art/BoardArt.h"
#include "art/FrameArt.h"
#include "art/IconArt.h"
#include "art/Palette.h"
#include "art/PlanetArt.h"
#include "art/UiArt.h"
#include "art/WorldArt.h"

namespace art {

namespace {

// Pivot and border keep the defaults of SpriteAsset, the centre and no nine-slice; a sprite that
// needs others is changed after this call. The arguments are taken by value and moved on, which
// spares a copy of the pixels.
SpriteAsset Sprite(std::string name, std::string use, Image image,
                   float pixelsPerUnit = kPixelsPerUnit) {
    SpriteAsset s;
    s.name = std::move(name);
    s.use = std::move(use);
    s.image = std::move(image);
    s.pixelsPerUnit = pixelsPerUnit;
    return s;
}

void AddChapter(std::vector<SpriteAsset>& out, Chapter chapter) {
    // Folders count from 1 while the enum's values count from 0, so value 0 gives "ch1/" and its
    // first line strip is "ch1/verticalLineSet_0".
    const std::string dir = "ch" + std::to_string(static_cast<int>(chapter) + 1) + "/";
    for (int v = 0; v < kLineVariants; ++v) {
        out.push_back(Sprite(dir + "verticalLineSet_" + std::to_string(v),
                             "edge line, centred on the edge; picture side down",
                             RenderLineStrip(chapter, v)));
    }
    out.push_back(Sprite(dir + "sideShadow", "edge shadow, centred on the edge; picture side down",
                         RenderSideShadow(chapter)));
    out.push_back(Sprite(dir + "emptyBox", "outside cell with picture on all four sides",
                         RenderEmptyBox(chapter)));
    out.push_back(Sprite(dir + "basketBox", "outside cell with picture on three sides, open right",
                         RenderBasketBox(chapter)));
    out.push_back(Sprite(dir + "stairBox", "inner corner: picture below and to the left",
                         RenderStairBox(chapter)));
    out.push_back(
        Sprite(dir + "floorBox", "picture below only, with its shadow", RenderFloorBox(chapter)));
    out.push_back(Sprite(dir + "diagonalBox", "45-degree run, 1.4 cells, picture down-left",
                         RenderDiagonalBox(chapter)));
    out.push_back(Sprite(dir + "cornerBox",
                         "outer corner, centred on it; picture to the lower right",
                         RenderCornerBox(chapter)));
    out.push_back(Sprite(dir + "filledBox", "pre-placed empty cell", RenderFilledBox(chapter)));
    out.push_back(Sprite(dir + "cell",
                         "board cell: tint Palette::cell when free, white in the picture",
                         RenderCell(chapter)));
    out.push_back(Sprite(dir + "overlapMarker", "marker over a cell covered twice",
                         RenderOverlapMarker(chapter)));
    out.push_back(
        Sprite(dir + "overlapSign", "the marker's pulsing inner sign", RenderOverlapSign(chapter)));
    // Each button goes in twice, plain and then with the suffix, as in "ch1/buttonRound" and
    // "ch1/buttonRound_pressed".
    for (const bool pressed : {false, true}) {
        const std::string state = pressed ? "_pressed" : "";
        out.push_back(Sprite(dir + "buttonRound" + state, "round button",
                             RenderRoundButton(chapter, pressed)));
        out.push_back(
            Sprite(dir + "buttonPill" + state, "pill button", RenderPillButton(chapter, pressed)));
    }
    // Kept in a variable first, because the four borders have to be set before the asset is moved
    // into the list.
    SpriteAsset panel = Sprite(dir + "panel", "popup panel, nine-sliced", RenderPanel(chapter));
    for (float& b : panel.border) {
        b = kPanelBorder;
    }
    out.push_back(std::move(panel));
    out.push_back(
        Sprite(dir + "planet", "the chapter's planet on the main screen", RenderPlanet(chapter)));
}

}  // namespace

std::vector<SpriteAsset> StaticSprites() {
    std::vector<SpriteAsset> out;
    for (int ch = 0; ch < kChapterCount; ++ch) {
        AddChapter(out, ChapterOf(ch));
    }
    out.push_back(Sprite("ui/clearTile", "cell of the revealed picture, tinted by its pixel",
                         RenderClearTile()));
    // The same picture as frame 0 of the spin below, under a name of its own.
    out.push_back(Sprite("ui/coin", "coin", RenderCoin(0)));
    constexpr int kSpinFrames = 8;
    for (int f = 0; f < kSpinFrames; ++f) {
        // The cast keeps the division from being done in integers, which would give 0 for every
        // frame. The turns run 0, 0.125 and so on to 0.875.
        out.push_back(Sprite("ui/coinSpin_" + std::to_string(f), "coin turning, frame by frame",
                             RenderCoin(static_cast<float>(f) / kSpinFrames)));
    }
    for (int side = 5; side <= 9; ++side) {
        const std::string n = std::to_string(side);
        out.push_back(Sprite("ui/size" + n + "x" + n + "ButtonImg",
                             "stage button plate of a " + n + " x " + n + " picture",
                             RenderSizePlate(side)));
    }
    AddWorldSprites(out);
    // The icons pass a scale of 1 in place of the default kPixelsPerUnit.
    out.push_back(Sprite("icon/icon_256", "application icon", RenderAppIcon(256), 1));
    out.push_back(Sprite("icon/icon_64", "application icon", RenderAppIcon(64), 1));
    return out;
}

}  // namespace art
