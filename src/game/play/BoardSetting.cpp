// Building the board from the picture: sampling the atlas, the cells, the visibility test.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/Affine.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/SpriteData.h"
#include "game/play/BlockTray.h"
#include "game/play/DestroyAll.h"
#include "game/play/GameManager.h"
#include "game/play/StageHelp.h"
#include "logic/BoardGeometry.h"
#include "logic/PictureBoard.h"

namespace {

// The play area between the scene's corner markers, in the board layer's own units; without a
// marker that side has no edge.
tessera::PlayArea PlayAreaOf(const eng::Object* board, const eng::Object* minPos,
                             const eng::Object* maxPos) {
    // The inverse matrix takes world positions into the board's units. Without a board the
    // identity leaves them as they are, and the scale is 1.
    const eng::Affine toBoard = board ? board->world_matrix().inverse() : eng::Affine{};
    const auto corner = [&](const eng::Object* marker, float far) -> tessera::UiPoint {
        // The far value, minus or plus 1e9, puts a missing corner beyond the reach of a normal
        // board.
        if (marker == nullptr) {
            return {far, far};
        }
        const eng::Vec2 p = toBoard.apply(marker->world_position());
        return {p.x, p.y};
    };
    return {corner(minPos, -1e9f), corner(maxPos, 1e9f), board ? board->world_scale().x : 1.f};
}

}  // namespace

std::vector<tessera::Rgba8> GameManager::PicturePixels() const {
    const auto channel = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
    };
    std::vector<tessera::Rgba8> pixels;
    pixels.reserve(colorSet.size());
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const eng::Color& c = ColorAt(column, row);
            pixels.push_back({channel(c.r), channel(c.g), channel(c.b), channel(c.a)});
        }
    }
    return pixels;
}

void GameManager::GetMapData() {
    hintData.clear();
    if (onGetMapData)
        onGetMapData();
    DataBase* db = DataBase::GetInstance();
    const MapData* found = db != nullptr ? db->FindMapData(curMapCode) : nullptr;
    // An unknown code empties mapData and returns before the size, position and colours are
    // touched, so those keep their earlier values.
    if (found == nullptr) {
        mapData.reset();
        eng::log("Can't Load Data. {no key}");
        return;
    }
    mapData = *found;
    key = std::atoi(curMapCode.c_str());
    imageName = mapData->DisplayName(db->Language());

    if (mapData->bigMap) {
        const int z = bigMapZoneNum;
        // Zones count from 1 and run five to a row. Zone 7 with size 20 is column 1, row 1, which
        // adds 20 to both xPos and yPos.
        xPos = mapData->xPos + mapData->size * ((z - 1) % 5);
        yPos = mapData->yPos + mapData->size * ((z - 1) / 5);
        width = height = mapData->size;
        source = db->AtlasOf(curMapCode, true);
    } else {
        xPos = mapData->xPos;
        yPos = mapData->yPos;
        width = mapData->width;
        height = mapData->height;
        source = db->AtlasOf(curMapCode, false);
    }

    // Filled before the atlas is tested, so a missing atlas still leaves a clear picture of the
    // right size for the code that reads it.
    colorSet.assign(static_cast<std::size_t>(width) * height, eng::Color::clear());
    if (!source) {
        eng::log("picture atlas missing for " + curMapCode);
        return;
    }
    const int H = source->height();
    for (int column = 0; column < width; ++column) {
        for (int row = 0; row < height; ++row) {
            ColorAt(column, row) =
                source->get_pixel(xPos + column, H - height - yPos + row).to_color();
        }
    }
}

// Rebuilds the board from the colours GetMapData left. Blocks, hints and markers of the old board
// go first, then the layout is computed, and only then are cells made, since their number, place
// and size come from it.
void GameManager::TileSetting() {
    if (coinViewObj) {
        ShowCoinBalance();
    }

    BlockTray* tray = blockTray.get();
    if (tray != nullptr) {
        tray->ClearBlocks();
    }
    if (StageHelp* help = StageHelp::GetInstance()) {
        help->ResetHints();
    }
    DestroyAll(sideLineTileSet);

    // The board is square on the longer side: a 12 by 8 picture gives 12.
    imgSize = std::max(width, height);
    tessera::PictureBoard board =
        tessera::BuildPictureBoard(PicturePixels(), imgSize, maxTileNum,
                                   PlayAreaOf(bgTileUIObj.get(), minPosObj.get(), maxPosObj.get()));
    boardLayout = board.layout;
    const int N = boardLayout.tileCount;
    imgXStartPos = boardLayout.imgXStartPos;
    TileMapSize = boardLayout.TileMapSize;
    tileSize = boardLayout.tileSize;

    if (tray != nullptr) {
        tray->ResetOverlaps(N);
    }

    // The grid holds the references to the old cell objects, so they are destroyed before it is
    // replaced.
    for (auto& cell : tileObjSet.all()) {
        if (cell)
            cell->destroy();
    }
    tileObjSet = Grid<ObjRef>(N, N);
    tileInfoSet = std::move(board.cells);

    for (int r = 0; r < N; ++r) {
        for (int c = 0; c < N; ++c) {
            eng::Object& obj = world().instantiate(*tileObj, bgTileUIObj.get());
            tileObjSet.at(r, c) = &obj;
            auto* img = obj.get_component<eng::Image>();
            obj.set_local_scale(1);
            // CellCentre takes the column first, whereas tileObjSet.at takes the row first.
            obj.set_anchored_position(CellCentre(c, r));
            obj.set_size({tileSize, tileSize});
            const int i = tileInfoSet.Index(c, r);
            if (img != nullptr && tileInfoSet.isAnswer[i] != 0) {
                img->color = eng::Color::white();
            }
            // Only the alpha changes, so an inactive cell keeps its object and its place in the
            // grid but is not seen.
            if (img != nullptr && tileInfoSet.isActive[i] == 0) {
                img->color.a = 0;
            }
        }
    }
    SideLineDrawCheck();
}

// The order is fixed: TileSetting reads the width, height and colours that GetMapData fills.
void GameManager::MapSetting() {
    GetMapData();
    TileSetting();
}

// Swaps the picture under a board in play, keeping the cell objects, the layout and the blocks. An
// empty grid means no board has been built, so there is nothing to update.
void GameManager::ReloadMapData() {
    if (tileObjSet.empty()) {
        return;
    }
    GetMapData();
    // Stamped with the current layout; the layout values are not recomputed.
    const tessera::BoardCells stamped = tessera::StampPicture(boardLayout, PicturePixels());
    // Only the answers are taken from the new stamp; the other cell data stays as it was.
    tileInfoSet.isAnswer = stamped.isAnswer;
    for (int r = 0; r < tileInfoSet.rows; ++r) {
        for (int c = 0; c < tileInfoSet.cols; ++c) {
            const int i = tileInfoSet.Index(c, r);
            auto* img =
                tileObjSet.at(r, c) ? tileObjSet.at(r, c)->get_component<eng::Image>() : nullptr;
            if (img == nullptr) {
                continue;
            }
            if (tileInfoSet.isAnswer[i] != 0) {
                img->color = eng::Color::black();
            } else if (tileInfoSet.isActive[i] != 0) {
                img->color = eng::Color::white();
            }
        }
    }
    // The blocks already lying there may fit the new answers, so completion is tested again.
    if (BlockTray* tray = blockTray.get()) {
        tray->GameClearCheck();
    }
}

GameManager::Vec2 GameManager::CellCentre(int col, int row) const {
    const tessera::UiPoint p = tessera::CellCentre(boardLayout, {col, row});
    return {p.x, p.y};
}

tessera::Cell GameManager::CellUnder(Vec2 p) const {
    return tessera::TruncatedCell(boardLayout, {p.x, p.y});
}
