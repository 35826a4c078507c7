/*
 * Draws the game's sprites in code, pixel by pixel, from two basic forms: a rounded square and a
 * ring. LoadGameArt fills the shared SpriteData and returns the remaining sprites as a GameArt.
 * Block sprites are not drawn there; it installs a maker that looks a shape up by number and draws
 * it on request, through the same DrawBlock that DrawBlockSprite uses.
 */
#include "scenes/GameArt.h"

#include <algorithm>
#include <cmath>

#include "blocks/SpriteData.h"
#include "core/DataBase.h"
#include "engine/World.h"

namespace tessera {

namespace {

// A soft rounded square filling a size x size texture, white so that images can tint it.
eng::TexturePtr RoundedSquare(int size, float radius, float border, eng::Rgba8 fill,
                              eng::Rgba8 edge) {
    auto tex = std::make_shared<eng::Texture>(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The nearest point of the inner square spanned by the corner circles' centres; the
            // distance to it, less `radius`, is the distance to the outline. `radius` must not
            // exceed size / 2, or the clamp's limits cross; at exactly half, the square becomes a
            // disc.
            const float cx = std::clamp(x + 0.5f, radius, size - radius);
            const float cy = std::clamp(y + 0.5f, radius, size - radius);
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - radius;  // < 0 inside
            // Fades the outline over one pixel: d of -0.5 or less is fully covered, 0 is half
            // covered, 0.5 or more is clear.
            const float cover = std::clamp(0.5f - d, 0.f, 1.f);
            // With border 0 only the fading pixels outside the outline take `edge`, so callers
            // without a border pass the same colour twice.
            const bool onEdge = d > -border;
            eng::Rgba8 c = onEdge ? edge : fill;
            // Scales the colour's own alpha, so a translucent fill keeps its strength inside and
            // still fades at the rim.
            c.a = static_cast<std::uint8_t>(c.a * cover);
            tex->set_pixel(x, y, c);
        }
    }
    return tex;
}

eng::TexturePtr Ring(int size, float width) {
    auto tex = std::make_shared<eng::Texture>(size, size);
    // One pixel is left free around the ring so that its outer fade is not cut off by the
    // texture's border.
    const float r = size / 2.f - 1;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - size / 2.f, y + 0.5f - size / 2.f);
            // The smaller of the distances to the outer and inner circle, positive within the
            // band. Ring(256, 30) has radii 127 and 97, so a pixel at distance 112 is 15 inside
            // both and fully covered.
            const float cover = std::clamp(std::min(r - d, d - (r - width)) + 0.5f, 0.f, 1.f);
            tex->set_pixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(cover * 230)});
        }
    }
    return tex;
}

eng::SpritePtr Whole(eng::TexturePtr tex, float ppu) {
    return eng::Sprite::whole(std::move(tex), ppu);
}

// Rows are picked by the chapter's low two bits, columns by the block's colour, 0 to 8.
const eng::Rgba8 kChapterBlocks[4][9] = {
    {{242, 107, 138, 255},
     {127, 214, 181, 255},
     {255, 209, 102, 255},
     {180, 156, 240, 255},
     {255, 160, 122, 255},
     {120, 190, 240, 255},
     {246, 150, 200, 255},
     {170, 220, 120, 255},
     {250, 190, 150, 255}},
    {{96, 170, 240, 255},
     {80, 210, 210, 255},
     {150, 120, 240, 255},
     {190, 230, 250, 255},
     {90, 120, 220, 255},
     {200, 160, 250, 255},
     {120, 220, 190, 255},
     {170, 200, 255, 255},
     {230, 190, 250, 255}},
    {{200, 150, 80, 255},
     {180, 110, 70, 255},
     {150, 160, 170, 255},
     {220, 180, 100, 255},
     {130, 100, 80, 255},
     {170, 130, 90, 255},
     {110, 130, 140, 255},
     {230, 200, 140, 255},
     {160, 90, 60, 255}},
    {{0, 230, 255, 255},
     {255, 60, 200, 255},
     {160, 255, 60, 255},
     {255, 200, 0, 255},
     {120, 100, 255, 255},
     {0, 255, 170, 255},
     {255, 120, 80, 255},
     {200, 120, 255, 255},
     {80, 200, 255, 255}},
};

// A block drawn over its bounding grid: one rounded square per cell.
eng::SpritePtr DrawBlock(const TileData& shape, int chapter, int color) {
    const int cellPx = 48;
    auto tex = std::make_shared<eng::Texture>(shape.tileWidth * cellPx, shape.tileHeight * cellPx);
    // A negative colour asks for the empty slot of a block: translucent white instead of a chapter
    // colour.
    const bool slot = color < 0;
    // Chapters wrap around and colours are clamped, so neither can index outside the table:
    // chapter 5 uses row 1, colour 12 uses column 8.
    const eng::Rgba8 fill =
        slot ? eng::Rgba8{255, 255, 255, 70} : kChapterBlocks[chapter & 3][std::clamp(color, 0, 8)];
    // A block's rim is its fill at three quarters brightness, 242 becoming 181, and opaque.
    const eng::Rgba8 edge = slot ? eng::Rgba8{255, 255, 255, 140}
                                 : eng::Rgba8{static_cast<std::uint8_t>(fill.r * 0.75f),
                                              static_cast<std::uint8_t>(fill.g * 0.75f),
                                              static_cast<std::uint8_t>(fill.b * 0.75f), 255};
    // The cells look alike, so one is drawn and then copied to each place.
    const auto cell = RoundedSquare(cellPx, 10, 4, fill, edge);
    for (const int index : shape.activeTileSet) {
        // In a shape 3 wide, index 5 is column 2 of row 1. The `max` keeps a width of 0 from
        // dividing by zero. Rows are copied without a flip, so row 0 starts at texture y 0.
        const int col = index % std::max(shape.tileWidth, 1),
                  row = index / std::max(shape.tileWidth, 1);
        for (int y = 0; y < cellPx; ++y) {
            for (int x = 0; x < cellPx; ++x) {
                tex->set_pixel(col * cellPx + x, row * cellPx + y, cell->get_pixel(x, y));
            }
        }
    }
    tex->set_name("block");
    // The same ratio to 50 as the 64-pixel cell sprite has, so a block's cells match it in size
    // although they have fewer pixels.
    return Whole(tex, cellPx / 50.f);
}

}  // namespace

eng::SpritePtr DrawBlockSprite(const TileData& shape, int chapter, int color) {
    return DrawBlock(shape, chapter, color);
}

GameArt LoadGameArt(eng::World&, SpriteData& sprites, int chapter) {
    // Captures nothing, so it stays usable after this function returns. The database is looked up
    // on each call, and without one, or for an unknown number, the result is null.
    sprites.blockSpriteMaker = [](int ch, int color, int tileNum) -> eng::SpritePtr {
        const DataBase* db = DataBase::GetInstance();
        const TileData* shape = db != nullptr ? db->tileData.find(tileNum) : nullptr;
        return shape != nullptr ? DrawBlock(*shape, ch, color) : nullptr;
    };
    const auto line =
        Whole(RoundedSquare(100, 6, 0, {255, 255, 255, 255}, {255, 255, 255, 255}), 2);
    for (auto& set : sprites.lineSpriteData) {
        // Each entry holds the same sprite pointer, so a change to that sprite would show in every
        // vertical line of the set.
        set.verticalLineSet.assign(
            SpriteData::LineSpriteData::MAXLINE,
            Whole(RoundedSquare(100, 3, 0, {250, 236, 200, 255}, {250, 236, 200, 255}), 2));
        set.emptyBox = set.basketBox = set.stairBox =
            Whole(RoundedSquare(100, 20, 0, {250, 236, 200, 200}, {250, 236, 200, 200}), 2);
        set.diagonalBox = set.cornerBox =
            Whole(RoundedSquare(20, 8, 0, {250, 236, 200, 255}, {250, 236, 200, 255}), 2);
        set.floorBox = line;
        set.filledBox = Whole(RoundedSquare(100, 22, 8, {90, 80, 110, 255}, {60, 50, 80, 255}), 2);
    }
    sprites.ClearTileSprite =
        Whole(RoundedSquare(64, 4, 0, {255, 255, 255, 255}, {255, 255, 255, 255}), 64 / 50.f);

    GameArt art;
    art.cell =
        Whole(RoundedSquare(64, 12, 0, {255, 255, 255, 255}, {255, 255, 255, 255}), 64 / 50.f);
    art.handle = Whole(Ring(256, 30), 1);
    art.overlap = Whole(RoundedSquare(64, 14, 6, {255, 80, 80, 90}, {255, 60, 60, 230}), 64 / 50.f);
    // A radius of half the size makes this a disc; the coin below is one too, with a rim 6 pixels
    // wide.
    art.overlapInside =
        Whole(RoundedSquare(32, 16, 0, {255, 90, 90, 220}, {255, 90, 90, 220}), 32 / 20.f);
    art.sideShadow = Whole(RoundedSquare(50, 3, 0, {0, 0, 0, 60}, {0, 0, 0, 60}), 1);
    art.effect = Whole(Ring(128, 10), 128 / 120.f);
    art.coin = Whole(RoundedSquare(64, 32, 6, {255, 210, 80, 255}, {220, 160, 40, 255}), 1);
    art.panel = Whole(RoundedSquare(128, 36, 0, {255, 255, 255, 255}, {255, 255, 255, 255}), 1);
    // Panel, button and tray share one white sprite, so they can differ only in what their images
    // add, such as the tint.
    art.button = art.panel;
    art.tray = art.panel;
    (void)chapter;
    return art;
}

}  // namespace tessera
