/*
 * Finds sprites by chapter, colour, shape, board size or map code, and gives null for an index
 * outside its table. Block and shadow sprites are made on demand: the getter grows the table to
 * the index asked for, calls blockSpriteMaker for an empty slot and keeps the result. The chapter
 * comes from the live DataBase, or is 0 without one.
 */
#include "game/common/SpriteData.h"

#include <charconv>

#include "game/common/DataBase.h"

namespace {

eng::SpritePtr Entry(const std::vector<eng::SpritePtr>& set, int index) {
    return index >= 0 && index < static_cast<int>(set.size()) ? set[index] : nullptr;
}

}  // namespace

int SpriteData::CurrentChapter() {
    const DataBase* db = DataBase::GetInstance();
    return db != nullptr ? db->curChapter : 0;
}

std::vector<SpriteData::BlockSpriteData>& SpriteData::ColorSets(int chapter) {
    switch (chapter) {
        case 1:
            return chapter2BlockColorSet;
        case 2:
            return chapter3BlockColorSet;
        case 3:
            return chapter4BlockColorSet;
        default:
            return chapter1BlockColorSet;
    }
}

eng::SpritePtr SpriteData::GetBlockSprite(int curColor, int tileNum) {
    const int chapter = CurrentChapter();
    auto& sets = ColorSets(chapter);
    if (curColor < 0 || curColor >= static_cast<int>(sets.size()) || tileNum < 0) {
        return nullptr;
    }
    auto& sprites = sets[curColor].blockSpriteSet;
    // Shape 12 asked of an empty set makes 13 slots and fills only the last; the others wait until
    // they are asked for.
    if (tileNum >= static_cast<int>(sprites.size())) {
        sprites.resize(tileNum + 1);
    }
    // While no maker is set the slot stays empty, and a later call tries again.
    if (!sprites[tileNum] && blockSpriteMaker) {
        // A chapter outside 0 to 3 is drawn as 0, matching ColorSets, which keeps it in the first
        // chapter's set.
        sprites[tileNum] =
            blockSpriteMaker(chapter >= 0 && chapter <= 3 ? chapter : 0, curColor, tileNum);
    }
    return sprites[tileNum];
}

eng::SpritePtr SpriteData::GetShadowBlockSprite(int tileNum) {
    if (tileNum < 0) {
        return nullptr;
    }
    auto& sprites = shadowBlockSet.blockSpriteSet;
    if (tileNum >= static_cast<int>(sprites.size())) {
        sprites.resize(tileNum + 1);
    }
    if (!sprites[tileNum] && blockSpriteMaker) {
        sprites[tileNum] = blockSpriteMaker(CurrentChapter(), -1, tileNum);
    }
    return sprites[tileNum];
}

eng::SpritePtr SpriteData::GetMainPlanetTitleSprite() const {
    const int c = CurrentChapter();
    // Chapters 0 to 2 have titles of their own; any other number shares entry 3.
    return Entry(mainChapterPlanetTitleSpriteSet, c >= 0 && c <= 2 ? c : 3);
}

eng::SpritePtr SpriteData::GetMapSizeButtonImg(int curStageSize) const {
    switch (curStageSize) {
        case 6:
            return size6x6ButtonImg;
        case 7:
            return size7x7ButtonImg;
        case 8:
            return size8x8ButtonImg;
        case 9:
            return size9x9ButtonImg;
        default:
            return size5x5ButtonImg;
    }
}

eng::SpritePtr SpriteData::GetBigMapClearBtnImg(const std::string& mapCode) const {
    int code = 0;
    const auto r = std::from_chars(mapCode.data(), mapCode.data() + mapCode.size(), code);
    // The whole text must be a number: an empty code or one with trailing letters gives null.
    if (r.ec != std::errc() || r.ptr != mapCode.data() + mapCode.size()) {
        return nullptr;
    }
    int set = 0;
    if (code >= 10100 && code <= 10199)
        set = 1;
    if (code >= 10200 && code <= 10299)
        set = 2;
    if (code >= 10300 && code <= 10399)
        set = 3;
    // Code 10203 takes set 2 and index 203 % 100 - 1 = 2, the third image. Code 10200 gives index
    // -1, which Entry turns into null.
    return Entry(chapterBigMapClearButtonImg[set], ((code - 10000) % 100) - 1);
}
