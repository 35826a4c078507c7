// The frame around the picture: records of the outside cells next to it, then the pieces.
#include "engine/World.h"
#include "game/common/SpriteData.h"
#include "game/play/GameManager.h"

namespace {

// How far an edge line reaches on past each end of its cell, in cells.
constexpr float kLineOverlap = 0.03f;

}  // namespace

void GameManager::SideLineDrawCheck() {
    const tessera::OutlineRecords records = tessera::BuildOutlineRecords(tileInfoSet);
    tileFilledInfoSet = Grid<std::optional<TileFilledData>>(tileInfoSet.rows, tileInfoSet.cols);
    for (int r = 0; r < tileInfoSet.rows; ++r) {
        for (int c = 0; c < tileInfoSet.cols; ++c) {
            if (const TileFilledData* rec = records.At(r, c)) {
                tileFilledInfoSet.at(r, c) = *rec;
            }
        }
    }
    sideLinePieces = tessera::BuildOutline(tileInfoSet);
    DrawSideLineObj(sideLinePieces);
}

void GameManager::DrawSideLineObj(const std::vector<tessera::OutlinePiece>& pieces) {
    SpriteData* sprites = SpriteData::GetInstance();
    const SpriteData::LineSpriteData* line =
        sprites != nullptr && curChapterNum >= 0 && curChapterNum < 4
            ? &sprites->lineSpriteData[curChapterNum]
            : nullptr;
    const float t = tileSize;
    for (const tessera::OutlinePiece& piece : pieces) {
        eng::Object* tpl = nullptr;
        eng::Object* layer = sideLineUIObj.get();
        eng::SpritePtr sprite;
        switch (piece.kind) {
            case tessera::OutlineKind::Empty:
                tpl = emptyBoxObj.get();
                if (line)
                    sprite = line->emptyBox;
                break;
            case tessera::OutlineKind::OneSide:
                tpl = emptyBoxObj.get();
                if (line)
                    sprite = line->basketBox;
                break;
            case tessera::OutlineKind::Line:
                tpl = sideLineObj.get();
                if (line && !line->verticalLineSet.empty())
                    sprite = line->verticalLineSet.front();
                break;
            case tessera::OutlineKind::Diagonal:
                tpl = diagonalObj.get();
                if (line)
                    sprite = line->diagonalBox;
                if (auto& rec = tileFilledInfoSet.at(piece.row, piece.col))
                    rec->isDiagonal = true;
                break;
            case tessera::OutlineKind::Stair:
                tpl = emptyBoxObj.get();
                if (line)
                    sprite = line->stairBox;
                break;
            case tessera::OutlineKind::Corner:
                tpl = cornerObj.get();
                if (line)
                    sprite = line->cornerBox;
                break;
            case tessera::OutlineKind::Shadow:
                tpl = sideShadowObj.get();
                layer = shadowTileUIObj.get();
                break;
        }
        if (tpl == nullptr || layer == nullptr) {
            continue;
        }
        eng::Object& o = world().instantiate(*tpl, layer);
        sideLineTileSet.emplace_back(&o);
        auto* img = o.get_component<eng::Image>();
        if (img != nullptr && sprite) {
            img->sprite = sprite;
        }
        const eng::Vec2 natural =
            img != nullptr && img->sprite ? img->sprite->native_size() : eng::Vec2{50, 50};
        o.set_local_scale(1);
        const eng::Vec2 centre = CellCentre(piece.col, piece.row);
        o.set_anchored_position(centre + eng::Vec2{piece.offsetX * t, piece.offsetY * t});
        float w = piece.width.natural ? natural.x * t / 50 : piece.width.cells * t;
        if (piece.kind == tessera::OutlineKind::Line) {
            // An edge line reaches a little into its neighbours', the same all along, so that
            // no pixel of the screen falls between the two.
            w += 2 * kLineOverlap * t;
        }
        const float h = piece.height.natural ? natural.y * t / 50 : piece.height.cells * t;
        o.set_size({w, h});
        o.set_local_rotation(piece.turn);
        if (piece.kind == tessera::OutlineKind::Corner) {
            // Under the edge lines, which run on over it a little: the line's own pixels show
            // up to the corner and the rounding beyond, with nothing between the two.
            o.set_as_first_sibling();
        }
    }
}
