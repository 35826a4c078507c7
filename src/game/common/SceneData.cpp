/*
 * Fills two scene objects at set-up: the database with per-chapter picture keys and two atlases,
 * and the sound controller with its named clips. Both functions write straight into the object
 * they are given and take their resources from the given world.
 */
#include "game/common/SceneData.h"

#include <memory>
#include <string>

#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/SoundManager.h"

namespace tessera {

namespace {

// Sixty pictures and twelve big maps a chapter, in list order.
DataBase::ChapterMapKeySet ChapterKeys(int chapter) {
    // Chapters count from 0: chapter 2 gives "3001" to "3060" and "10201" to "10212".
    // SpriteData::GetBigMapClearBtnImg works the chapter and position back out of the big map
    // number, so the two must change together.
    DataBase::ChapterMapKeySet set;
    for (int n = 1; n <= 60; ++n) {
        set.normalMapKeySet.push_back(std::to_string((chapter + 1) * 1000 + n));
    }
    for (int m = 1; m <= 12; ++m) {
        set.bigMapKeySet.push_back(std::to_string(10000 + 100 * chapter + m));
    }
    return set;
}

eng::ClipPtr Clip(eng::World& world, const char* name) {
    auto clip = std::make_shared<eng::AudioClip>();
    clip->name = name;
    // A name with no sound file still gives a clip, with its name set and its path left as
    // constructed, so the caller never gets null.
    if (const auto file = world.resources().locate(std::string("Sound/") + name, ".wav|.ogg")) {
        clip->path = file->string();
    }
    world.audio().preload(clip);
    return clip;
}

}  // namespace

void SetupDataBase(DataBase& db, eng::World& world) {
    for (int c = 0; c < DataBase::maxChapter; ++c) {
        db.mapKeySet[c] = ChapterKeys(c);
    }
    db.normalMapAtlas = world.resources().load_texture("Atlas/normal");
    db.bigMapAtlas = world.resources().load_texture("Atlas/bigmap");
    // Either atlas may be null here, so each is tested. Nearest filtering keeps the edges of the
    // small pictures sharp when they are drawn larger.
    for (const auto& atlas : {db.normalMapAtlas, db.bigMapAtlas}) {
        if (atlas) {
            atlas->set_filter(eng::Texture::Filter::Nearest);
        }
    }
    db.testMode = false;
    db.gameSkipMode = false;
}

void SetupSoundManager(SoundManager& s, eng::World& world) {
    s.bgm_Intro = Clip(world, "bgm_Intro");
    s.bgm_Main = Clip(world, "bgm_Main");
    s.bgm_Game = Clip(world, "bgm_Game");
    s.ui_Swipe = Clip(world, "ui_Swipe");
    s.game_TouchBlock = Clip(world, "game_TouchBlock");
    s.game_GlassDistroy = Clip(world, "game_GlassDistroy");
    s.game_Clear = Clip(world, "game_Clear");
    s.game_CatPunch = Clip(world, "game_CatPunch");
    s.main_GetNewStoryImg = Clip(world, "main_GetNewStoryImg");
    s.main_GetNewStoryBgSound = Clip(world, "main_GetNewStoryBgSound");
    s.main_GetNewObj = Clip(world, "main_GetNewObj");
    s.main_GetNewObjEftSound = Clip(world, "main_GetNewObjEftSound");
    s.eft_Btn_Click = Clip(world, "eft_Btn_Click");
}

}  // namespace tessera
