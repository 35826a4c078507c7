// The registry of sprites that blocks, the board outline and several screens draw from.
// Block sprites are drawn at run time for any shape, the first time one is asked for.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Material.h"
#include "engine/Texture.h"
#include "game/common/Singleton.h"

class SpriteData : public Singleton<SpriteData> {
  public:
    struct LineSpriteData {
        static constexpr int MAXLINE = 9;
        std::vector<eng::SpritePtr> verticalLineSet;
        eng::SpritePtr diagonalBox, basketBox, emptyBox, floorBox, stairBox, cornerBox, filledBox;
    };
    struct BlockSpriteData {
        std::vector<eng::SpritePtr> blockSpriteSet;
    };
    struct PlanetObjSpriteData {
        std::vector<eng::SpritePtr> planetObjSpriteSet;
    };

    std::array<LineSpriteData, 4> lineSpriteData;
    std::vector<BlockSpriteData> chapter1BlockColorSet = std::vector<BlockSpriteData>(9);
    std::vector<BlockSpriteData> chapter2BlockColorSet = std::vector<BlockSpriteData>(9);
    std::vector<BlockSpriteData> chapter3BlockColorSet = std::vector<BlockSpriteData>(9);
    std::vector<BlockSpriteData> chapter4BlockColorSet = std::vector<BlockSpriteData>(9);
    BlockSpriteData shadowBlockSet;
    eng::SpritePtr ClearTileSprite;
    std::vector<eng::SpritePtr> mainChapterPlanetTitleSpriteSet;
    eng::SpritePtr size5x5ButtonImg, size6x6ButtonImg, size7x7ButtonImg, size8x8ButtonImg,
        size9x9ButtonImg;
    std::array<std::vector<eng::SpritePtr>, 4> chapterBigMapClearButtonImg;
    eng::MaterialPtr bigMapAnimationMat;
    std::vector<PlanetObjSpriteData> planetObjSpriteDataSet;

    // Draws a block sprite (chapter 0..3, colour, shape) or a slot marker (colour -1).
    std::function<eng::SpritePtr(int chapter, int color, int tileNum)> blockSpriteMaker;

    eng::SpritePtr GetBlockSprite(int curColor, int tileNum);
    eng::SpritePtr GetShadowBlockSprite(int tileNum);
    eng::SpritePtr GetMainPlanetTitleSprite() const;
    eng::SpritePtr GetMapSizeButtonImg(int curStageSize) const;
    eng::SpritePtr GetBigMapClearBtnImg(const std::string& mapCode) const;

  private:
    std::vector<BlockSpriteData>& ColorSets(int chapter);
    static int CurrentChapter();
};
