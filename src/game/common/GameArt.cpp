#include "game/common/GameArt.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "art/BlockArt.h"
#include "art/BlockShape.h"
#include "art/Palette.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/SpriteData.h"

namespace tessera {

namespace {

// The art kit draws board pieces for a 50-unit cell at 100 pixels.
constexpr float kArtPixelsPerUnit = 2;
// Blocks are drawn at run time at this many pixels per cell.
constexpr int kBlockCellPixels = 64;

const char* kChapterFolder[4] = {"ch1", "ch2", "ch3", "ch4"};

// One painter per chapter for the world's life: it draws its corner layouts once and every
// later block of any shape or colour reuses them. The painting threads draw one block at a time
// with it, as it fills its tables while it paints.
struct SharedBlockPainter {
    SharedBlockPainter(int chapter, int cellPixels)
        : painter(art::ChapterOf(chapter), cellPixels) {}
    std::mutex mutex;
    art::BlockPainter painter;
};

std::shared_ptr<SharedBlockPainter> Painter(eng::World& world, int chapter) {
    return world.resources().kept().get<SharedBlockPainter>(
        "block painter|" + std::to_string(chapter) + "|" + std::to_string(kBlockCellPixels),
        [&] { return std::make_shared<SharedBlockPainter>(chapter, kBlockCellPixels); });
}

// A sprite of the art kit's files, or none (one log line) when the file is missing.
eng::SpritePtr ArtSprite(eng::World& world, const std::string& name, float border = 0) {
    auto tex = world.resources().load_texture("Art/" + name);
    if (!tex) {
        return nullptr;
    }
    auto sprite = eng::Sprite::whole(tex, kArtPixelsPerUnit);
    sprite->border_left = sprite->border_right = sprite->border_top = sprite->border_bottom =
        border;
    return sprite;
}

// The turning handle: a soft ring with a transparent middle, so that touches inside it reach
// the block beneath. Tinted by the scene.
eng::TexturePtr HandleRing(int size, float width) {
    auto tex = std::make_shared<eng::Texture>(size, size);
    const float outer = size / 2.f - 1;
    const float inner = outer - width;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - size / 2.f, y + 0.5f - size / 2.f);
            const float cover = std::clamp(std::min(outer - d, d - inner) + 0.5f, 0.f, 1.f);
            // Little notches every quarter turn show that the ring turns.
            const float angle = std::atan2(y + 0.5f - size / 2.f, x + 0.5f - size / 2.f);
            const float notch = std::abs(std::sin(angle * 2)) < 0.06f ? 0.55f : 1.f;
            tex->set_pixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(cover * notch * 235)});
        }
    }
    return tex;
}

// One cell of the landing shadow, white to be tinted by the scene: a see-through fill inside a
// solid rounded outline, so that the shadow reads over white picture cells and over the
// coloured free cells alike.
eng::TexturePtr ShadowCell(int size, float line) {
    auto tex = std::make_shared<eng::Texture>(size, size);
    const float half = size / 2.f;
    const float outer = half - 1, radius = size * 0.18f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance to the rounded square's edge, negative inside.
            const float qx = std::abs(x + 0.5f - half) - (outer - radius);
            const float qy = std::abs(y + 0.5f - half) - (outer - radius);
            const float d = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) +
                            std::min(std::max(qx, qy), 0.f) - radius;
            const float inside = std::clamp(0.5f - d, 0.f, 1.f);
            const float edge = std::clamp(d + line + 0.5f, 0.f, 1.f);
            const float alpha = inside * (0.42f + 0.58f * edge);
            tex->set_pixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(alpha * 255)});
        }
    }
    return tex;
}

// The art kit's pixels as the engine keeps them: the same four bytes in the same order.
std::vector<eng::Rgba8> TexturePixels(const art::Image& image) {
    static_assert(sizeof(art::Pixel) == 4 && sizeof(eng::Rgba8) == 4);
    std::vector<eng::Rgba8> pixels(image.pixels.size());
    std::memcpy(static_cast<void*>(pixels.data()), image.pixels.data(),
                pixels.size() * sizeof(eng::Rgba8));
    return pixels;
}

}  // namespace

eng::SpritePtr ArtImageSprite(const art::Image& image, float pixelsPerUnit,
                              const std::string& name) {
    auto texture = std::make_shared<eng::Texture>(image.width, image.height, TexturePixels(image));
    texture->set_name(name);
    return eng::Sprite::whole(std::move(texture), pixelsPerUnit);
}

eng::SpritePtr LaterArtSprite(int width, int height, float pixelsPerUnit, const std::string& name,
                              std::function<art::Image()> paint) {
    auto texture = std::make_shared<eng::Texture>(
        width, height, [width, height, name, paint = std::move(paint)](std::string* error) {
            const art::Image image = paint();
            if (image.width != width || image.height != height) {
                *error = "picture " + name + " was painted " + std::to_string(image.width) + " x " +
                         std::to_string(image.height) + ", not " + std::to_string(width) + " x " +
                         std::to_string(height);
                return std::vector<eng::Rgba8>{};
            }
            return TexturePixels(image);
        });
    texture->set_name(name);
    texture->paint_ahead();
    return eng::Sprite::whole(std::move(texture), pixelsPerUnit);
}

eng::SpritePtr LoadArtSprite(eng::World& world, const std::string& name, float border) {
    return ArtSprite(world, name, border);
}

eng::SpritePtr DrawBlockSprite(eng::World& world, const TileData& shape, int chapter, int color) {
    const art::BlockShape s{shape.tileWidth, shape.tileHeight, shape.activeTileSet};
    const int c = chapter >= 0 && chapter < 4 ? chapter : 0;
    // What would stop the painter is found here, so that a bad block has no sprite at all.
    std::string error = art::CheckShape(s);
    if (error.empty() && color >= static_cast<int>(art::PaletteOf(c).blocks.size())) {
        error = "block colour " + std::to_string(color) + " is outside the palette";
    }
    if (!error.empty()) {
        eng::log("cannot draw block " + std::to_string(shape.tileNum) + ": " + error);
        return nullptr;
    }
    // Painted on the painting threads from now on, or when first drawn if that comes sooner.
    return LaterArtSprite(
        s.width * kBlockCellPixels, s.height * kBlockCellPixels, kBlockCellPixels / 50.f,
        "block " + std::to_string(shape.tileNum), [s, color, painter = Painter(world, c)] {
            const std::lock_guard<std::mutex> lock(painter->mutex);
            std::optional<art::Image> image =
                color < 0 ? painter->painter.SlotMarker(s) : painter->painter.Block(s, color);
            return image ? std::move(*image) : art::Image(0, 0);
        });
}

std::string BlockSpriteKeyPrefix(int chapter) {
    return "block|" + std::to_string(chapter) + "|";
}

void AppendBlockSpriteKey(std::string& out, const TileData& shape, int chapter, int color) {
    const auto number = [&out](int n, char after) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        out.append(digits, end);
        out += after;
    };
    out += "block|";
    number(chapter, '|');
    number(color, '|');
    number(shape.tileWidth, 'x');
    number(shape.tileHeight, '|');
    for (const int cell : shape.activeTileSet) {
        number(cell, ',');
    }
}

std::string BlockSpriteKey(const TileData& shape, int chapter, int color) {
    std::string key;
    AppendBlockSpriteKey(key, shape, chapter, color);
    return key;
}

eng::SpritePtr BlockSprite(eng::World& world, const TileData& shape, int chapter, int color) {
    return world.resources().painted(BlockSpriteKey(shape, chapter, color),
                                     [&] { return DrawBlockSprite(world, shape, chapter, color); });
}

eng::SpritePtr HandleSprite(eng::World& world) {
    return world.resources().painted(
        "ui|handleRing", [] { return eng::Sprite::whole(HandleRing(256, 34), 256.f / 300.f); });
}

GameArt LoadGameArt(eng::World& world, SpriteData& sprites, int chapter) {
    sprites.blockSpriteMaker = [&world](int ch, int color, int tileNum) -> eng::SpritePtr {
        const DataBase* db = DataBase::GetInstance();
        const TileData* shape = db != nullptr ? db->tileData.find(tileNum) : nullptr;
        return shape != nullptr ? BlockSprite(world, *shape, ch, color) : nullptr;
    };
    for (int c = 0; c < 4; ++c) {
        const std::string dir = kChapterFolder[c];
        SpriteData::LineSpriteData& line = sprites.lineSpriteData[c];
        line.verticalLineSet.clear();
        for (int i = 0; i < SpriteData::LineSpriteData::MAXLINE; ++i) {
            line.verticalLineSet.push_back(
                ArtSprite(world, dir + "/verticalLineSet_" + std::to_string(i)));
        }
        line.diagonalBox = ArtSprite(world, dir + "/diagonalBox");
        line.basketBox = ArtSprite(world, dir + "/basketBox");
        line.emptyBox = ArtSprite(world, dir + "/emptyBox");
        line.floorBox = ArtSprite(world, dir + "/floorBox");
        line.stairBox = ArtSprite(world, dir + "/stairBox");
        line.cornerBox = ArtSprite(world, dir + "/cornerBox");
        line.filledBox = ArtSprite(world, dir + "/filledBox");
    }
    sprites.ClearTileSprite = ArtSprite(world, "ui/clearTile");
    sprites.size5x5ButtonImg = ArtSprite(world, "ui/size5x5ButtonImg");
    sprites.size6x6ButtonImg = ArtSprite(world, "ui/size6x6ButtonImg");
    sprites.size7x7ButtonImg = ArtSprite(world, "ui/size7x7ButtonImg");
    sprites.size8x8ButtonImg = ArtSprite(world, "ui/size8x8ButtonImg");
    sprites.size9x9ButtonImg = ArtSprite(world, "ui/size9x9ButtonImg");

    const std::string dir = kChapterFolder[chapter >= 0 && chapter < 4 ? chapter : 0];
    GameArt art;
    art.cell = ArtSprite(world, dir + "/cell");
    art.overlap = ArtSprite(world, dir + "/overlapMarker");
    art.overlapInside = ArtSprite(world, dir + "/overlapSign");
    art.sideShadow = ArtSprite(world, dir + "/sideShadow");
    art.panel = ArtSprite(world, dir + "/panel", 56);
    art.tray = art.panel;
    art.button = ArtSprite(world, dir + "/buttonPill");
    art.buttonPressed = ArtSprite(world, dir + "/buttonPill_pressed");
    art.roundButton = ArtSprite(world, dir + "/buttonRound");
    art.roundButtonPressed = ArtSprite(world, dir + "/buttonRound_pressed");
    art.coin = ArtSprite(world, "ui/coin");
    art.handle = HandleSprite(world);
    art.shadowCell = world.resources().painted(
        "ui|shadowCell", [] { return eng::Sprite::whole(ShadowCell(64, 7), 64.f / 50.f); });
    art.effect = art.cell;
    return art;
}

}  // namespace tessera
