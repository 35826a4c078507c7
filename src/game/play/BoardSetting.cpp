// Building the board from the picture: sampling the atlas, the cells, the visibility test.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Log.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/SpriteData.h"
#include "game/play/GameManager.h"
#include "logic/BoardGeometry.h"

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

void GameManager::DestroyAll(std::vector<ObjRef>& list) {
    for (auto& o : list) {
        if (o) {
            o->destroy();
        }
    }
    list = {};
}

void GameManager::GetMapData() {
    hintData.clear();
    emptyData.clear();
    DataBase* db = DataBase::GetInstance();
    const MapData* found = db != nullptr ? db->mapData.find(curMapCode) : nullptr;
    if (found == nullptr) {
        mapData.reset();
        eng::log("Can't Load Data. {no key}");
        return;
    }
    mapData = *found;
    key = std::atoi(curMapCode.c_str());
    imageName = mapData->DisplayName(db->Language());

    if (mapData->bigMap) {
        if (bigMapChangeField)
            bigMapChangeField->set_active(true);
        const int z = bigMapZoneNum;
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

void GameManager::TileSetting() {
    curHintShowNum = 0;
    if (coinViewObj) {
        ShowCoinBalance();
    }

    DestroyAll(gameTileSet);
    DestroyAll(hintTileSet);
    DestroyAll(emptyTileSet);
    DestroyAll(sideLineTileSet);

    imgSize = std::max(width, height);
    boardLayout = tessera::MakeBoardLayout(imgSize, maxTileNum);
    const int N = boardLayout.tileCount;
    imgXStartPos = boardLayout.imgXStartPos;
    TileMapSize = boardLayout.TileMapSize;
    tileSize = boardLayout.tileSize;

    for (auto& marker : overlapTileImgSet.all()) {
        if (marker)
            marker->destroy();
    }
    overlapTileImgSet = Grid<ObjRef>(N, N);

    for (auto& cell : tileObjSet.all()) {
        if (cell)
            cell->destroy();
    }
    tileObjSet = Grid<ObjRef>(N, N);
    tileInfoSet = tessera::StampPicture(boardLayout, PicturePixels());

    const eng::Vec2 minCorner = minPosObj ? minPosObj->world_position() : eng::Vec2{-1e9f, -1e9f};
    const eng::Vec2 maxCorner = maxPosObj ? maxPosObj->world_position() : eng::Vec2{1e9f, 1e9f};
    for (int r = 0; r < N; ++r) {
        for (int c = 0; c < N; ++c) {
            eng::Object& obj = world().instantiate(*tileObj, bgTileUIObj.get());
            tileObjSet.at(r, c) = &obj;
            auto* img = obj.get_component<eng::Image>();
            obj.set_local_scale(1);
            obj.set_anchored_position(CellCentre(c, r));
            obj.set_size({tileSize, tileSize});
            if (img != nullptr && tileInfoSet.isAnswer[tileInfoSet.Index(c, r)] != 0) {
                img->color = eng::Color::white();
            }
            // The margin is in UI units and compared with world positions, as it always was.
            const eng::Vec2 w = obj.world_position();
            if (!tessera::IsInsidePlayArea({w.x, w.y}, {minCorner.x, minCorner.y},
                                           {maxCorner.x, maxCorner.y}, tileSize)) {
                if (img != nullptr)
                    img->color.a = 0;
                tessera::SetInPlay(tileInfoSet, {c, r}, false);
            }
        }
    }
    SideLineDrawCheck();
}

void GameManager::MapSetting() {
    GetMapData();
    TileSetting();
}

void GameManager::ReloadMapData() {
    if (tileObjSet.empty()) {
        return;
    }
    GetMapData();
    // Stamped with the current layout; the layout values are not recomputed.
    const tessera::BoardCells stamped = tessera::StampPicture(boardLayout, PicturePixels());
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
    GameClearCheck();
}

GameManager::Vec2 GameManager::CellCentre(int col, int row) const {
    const tessera::UiPoint p = tessera::CellCentre(boardLayout, {col, row});
    return {p.x, p.y};
}

tessera::Cell GameManager::CellUnder(Vec2 p) const {
    return tessera::TruncatedCell(boardLayout, {p.x, p.y});
}
