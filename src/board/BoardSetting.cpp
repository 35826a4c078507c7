// Building the board from the picture: sampling the atlas, the cells, the visibility test.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "blocks/SpriteData.h"
#include "board/GameManager.h"
#include "board/logic/BoardGeometry.h"
#include "core/DataBase.h"
#include "engine/Log.h"
#include "engine/World.h"

// Turns each float channel into 0 to 255 and leaves the decision to IsPicturePixel. Clamping first
// keeps the value inside the byte's range; rounding then makes 0.5 into 128.
bool GameManager::IsPictureColor(const eng::Color& c) {
    const auto channel = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
    };
    return tessera::IsPicturePixel({channel(c.r), channel(c.g), channel(c.b), channel(c.a)});
}

bool GameManager::TileInfo::CheckActivity() const {
    return isActive && isFill <= 0;
}

// isFill counts the covering blocks: under two overlapping blocks it is 2, and removing one still
// leaves the cell covered. A removal at 0 changes nothing, so the count does not go negative here.
void GameManager::TileInfo::TileFill(bool _isFill) {
    if (_isFill) {
        ++isFill;
    } else if (isFill > 0) {
        --isFill;
    }
}

// A picture cell in play needs exactly one cover, so an overlap of 2 fails; a picture cell out of
// play passes as it is. A cell outside the picture must be uncovered, active or not.
bool GameManager::TileInfo::ClearCheck() const {
    return isAnswer ? (!isActive || isFill == 1) : isFill <= 0;
}

void GameManager::DestroyAll(std::vector<ObjRef>& list) {
    for (auto& o : list) {
        if (o) {
            o->destroy();
        }
    }
    list = {};
}

// Loads the map named by curMapCode and copies its part of the atlas into colorSet. With an
// unknown code it returns early: mapData and the hints are emptied, while the size, the source and
// the colours keep their earlier values.
void GameManager::GetMapData() {
    hintData.clear();
    DataBase* db = DataBase::GetInstance();
    const MapData* found = db != nullptr ? db->mapData.find(curMapCode) : nullptr;
    if (found == nullptr) {
        mapData.reset();
        eng::log("Can't Load Data. {no key}");
        return;
    }
    mapData = *found;
    db->curStage = curMapCode;
    key = std::atoi(curMapCode.c_str());
    imageName = mapData->DisplayName(db->Language());

    if (mapData->bigMap) {
        if (bigMapChangeField)
            bigMapChangeField->set_active(true);
        const int z = db->bigMapZoneNum;
        // Zones count from 1 in rows of five: zone 7 gives column 6 % 5 = 1 and row 6 / 5 = 1, one
        // picture size along each axis. The zone number must be at least 1, as 0 would give column
        // -1.
        xPos = mapData->xPos + mapData->size * ((z - 1) % 5);
        yPos = mapData->yPos + mapData->size * ((z - 1) / 5);
        width = height = mapData->size;
        source = db->bigMapAtlas;
    } else {
        if (bigMapChangeField)
            bigMapChangeField->set_active(false);
        xPos = mapData->xPos;
        yPos = mapData->yPos;
        width = mapData->width;
        height = mapData->height;
        source = db->normalMapAtlas;
    }

    // Sized and cleared before the atlas check, so a missing atlas still leaves a transparent
    // picture of the current map's size.
    colorSet.assign(static_cast<std::size_t>(width) * height, eng::Color::clear());
    if (!source) {
        eng::log("picture atlas missing for " + curMapCode);
        return;
    }
    const int H = source->height();
    for (int column = 0; column < width; ++column) {
        for (int row = 0; row < height; ++row) {
            // yPos is measured from the opposite edge to the y of get_pixel: with H = 100, height
            // = 10 and yPos = 20, rows 0 to 9 read atlas rows 70 to 79.
            ColorAt(column, row) =
                source->get_pixel(xPos + column, H - height - yPos + row).to_color();
        }
    }
}

// Rebuilds the board from scratch. It reads the width, height and colours that GetMapData leaves
// behind, so that must run first, as MapSetting does.
void GameManager::TileSetting() {
    curHintShowNum = 0;
    if (coinViewObj) {
        ShowCoinBalance();
    }

    DestroyAll(gameTileSet);
    DestroyAll(hintTileSet);
    DestroyAll(emptyTileSet);
    DestroyAll(sideLineTileSet);

    // The board is square and takes the longer side: a 12 by 8 picture gives 12.
    imgSize = std::max(width, height);
    const tessera::BoardLayout layout = tessera::MakeBoardLayout(imgSize, maxTileNum);
    const int N = layout.tileCount;
    imgXStartPos = layout.imgXStartPos;
    TileMapSize = layout.TileMapSize;

    for (auto& marker : overlapTileImgSet.all()) {
        if (marker)
            marker->destroy();
    }
    overlapTileImgSet = Grid<ObjRef>(N, N);

    for (auto& cell : tileInfoSet.all()) {
        if (cell.myTileObj)
            cell.myTileObj->destroy();
    }
    // The old tile objects are reached through this grid, so they are destroyed before it is
    // replaced. The new grid also resets the cover counts.
    tileInfoSet = Grid<TileInfo>(N, N);

    // Without a corner object the limit lies so far out that no cell at an ordinary position
    // counts as outside.
    const eng::Vec2 minCorner = minPosObj ? minPosObj->world_position() : eng::Vec2{-1e9f, -1e9f};
    const eng::Vec2 maxCorner = maxPosObj ? maxPosObj->world_position() : eng::Vec2{1e9f, 1e9f};
    // The margin is given in UI units and compared with world positions, as the board always was.
    const float margin = layout.tileSize * 0.5f * 0.005f;
    for (int r = 0; r < N; ++r) {
        for (int c = 0; c < N; ++c) {
            TileInfo& cell = tileInfoSet.at(r, c);
            eng::Object& obj = world().instantiate(*tileObj, bgTileUIObj.get());
            cell.myTileObj = &obj;
            cell.myTileImg = obj.get_component<eng::Image>();
            // CellCentre reads tileSize, so it has to be set before the tile is positioned below.
            tileSize = TileMapSize / N;
            obj.set_local_scale(1);
            obj.set_anchored_position(CellCentre(c, r));
            obj.set_size({tileSize, tileSize});

            if (const auto pixel = tessera::CellToPicture(layout, {c, r})) {
                if (IsPictureColor(ColorAt(pixel->px, pixel->py))) {
                    if (cell.myTileImg)
                        cell.myTileImg->color = eng::Color::white();
                    cell.isAnswer = true;
                }
            }
            const eng::Vec2 w = obj.world_position();
            const bool outside = w.x < minCorner.x + margin || w.x > maxCorner.x - margin ||
                                 w.y < minCorner.y + margin || w.y > maxCorner.y;
            // A cell outside the play area keeps its object and its isAnswer flag but turns
            // invisible and inactive. CheckActivity then refuses it, and ClearCheck does not ask
            // for a block on it if it belongs to the picture.
            if (outside) {
                if (cell.myTileImg)
                    cell.myTileImg->color.a = 0;
                cell.isActive = false;
            }
        }
    }
    SideLineDrawCheck();
}

void GameManager::MapSetting() {
    GetMapData();
    TileSetting();
}

// Repaints the existing board from the current map's data. Tile objects, cover counts and activity
// stay as they are, unlike in TileSetting; before a board exists it does nothing.
void GameManager::ReloadMapData() {
    if (tileInfoSet.empty()) {
        return;
    }
    GetMapData();
    // Made from the values TileSetting stored, not from the reloaded size, so that pixels keep
    // mapping onto the grid that is already there.
    const tessera::BoardLayout layout{
        imgSize,     maxTileNum,         imgXStartPos,
        TileMapSize, tileInfoSet.rows(), TileMapSize / tileInfoSet.rows()};
    for (int r = 0; r < tileInfoSet.rows(); ++r) {
        for (int c = 0; c < tileInfoSet.cols(); ++c) {
            TileInfo& cell = tileInfoSet.at(r, c);
            if (cell.isActive && cell.myTileImg) {
                cell.myTileImg->color = eng::Color::white();
            }
            cell.isAnswer = false;
            const auto pixel = tessera::CellToPicture(layout, {c, r});
            // The reloaded picture can be smaller than the one the layout was made for, so the
            // pixel is checked against the new size before its colour is read.
            if (pixel && pixel->px < width && pixel->py < height &&
                IsPictureColor(ColorAt(pixel->px, pixel->py))) {
                if (cell.myTileImg)
                    cell.myTileImg->color = eng::Color::black();
                cell.isAnswer = true;
            }
        }
    }
    GameClearCheck();
}

// Positions are relative to the middle of the board. With TileMapSize 100 and 10 columns, tileSize
// is 10, column 0 lies at 5 - 50 = -45 and column 9 at 45.
GameManager::Vec2 GameManager::CellCentre(int col, int row) const {
    return {tileSize / 2 + tileSize * col - TileMapSize / 2,
            tileSize / 2 + tileSize * row - TileMapSize / 2};
}

// The inverse of CellCentre. The result is not clamped, so it can lie off the board: with
// TileMapSize 100 and tileSize 10, x = -57 gives column 0, but x = -62 gives -1 and x = 50 gives
// 10.
tessera::Cell GameManager::CellUnder(Vec2 p) const {
    // Truncation toward zero: up to one cell left of or below the board still gives 0.
    return {static_cast<int>((p.x + TileMapSize / 2) / tileSize),
            static_cast<int>((p.y + TileMapSize / 2) / tileSize)};
}
