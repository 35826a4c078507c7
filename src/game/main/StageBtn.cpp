/*
 * Dresses one stage button and starts its stage when clicked. BtnSetting() looks the map up by key
 * and shows either the finished picture with its name or a blank button for the map's size.
 * OnClick() records the stage in DataBase before handing over to the main manager. BtnSetting()
 * later compares that record with its own key to decide whether this button celebrates a fresh
 * clear.
 */
#include "game/main/StageBtn.h"

#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/SoundManager.h"
#include "game/common/SpriteData.h"
#include "game/main/FitText.h"
#include "game/main/MainManager.h"

namespace {

std::string PictureName(const MapData& map, SystemLanguage lang) {
    return map.DisplayName(lang);
}

}  // namespace

void StageBtn::remap_refs(const eng::CloneMap& map) {
    map.remap(nameBoard);
    map.remap(imageName);
    map.remap(mapSizeImg);
    map.remap(clrImg);
    map.remap(mainManager);
}

void StageBtn::BtnSetting(const std::string& key) {
    // Clear is final: once a button shows its picture, later calls change nothing. A NonClear
    // button can be set again and so become Clear.
    if (stageSetting == STAGESETTING::Clear || key.empty()) {
        return;
    }
    DataBase* db = DataBase::GetInstance();
    const MapData* map = db != nullptr ? db->mapData.find(key) : nullptr;
    if (map == nullptr) {
        eng::log("Can't Load Data. " + key);
        return;
    }
    if (auto* img = object().get_component<eng::Image>()) {
        img->color = eng::Color::white();
    }
    if (clrImg)
        clrImg->object().set_size({60, 60});
    mapData = *map;
    mapKey = key;
    // A stage counts as cleared when the preferences hold any value under its map key; the value
    // itself isn't read. Test mode shows every stage this way.
    if (world().prefs().has(key) || db->testMode) {
        const std::string name = PictureName(*map, db->Language());
        if (nameBoard)
            nameBoard->set_active(true);
        if (imageName) {
            imageName->text = name;
            FitText(*imageName, 250, 28);
        }
        if (mapSizeImg)
            mapSizeImg->object().set_active(false);
        if (clrImg) {
            eng::Object& c = clrImg->object();
            c.set_active(true);
            c.set_local_scale(1.f);
            if (db->normalMapAtlas) {
                const int h = db->normalMapAtlas->height();
                auto sprite = std::make_shared<eng::Sprite>();
                sprite->texture = db->normalMapAtlas;
                // Map rows are counted from the top of the atlas and the sprite's rectangle from
                // the bottom, hence the flip. In an atlas 1000 high, a map at yPos 100 with height
                // 20 starts at 1000 - 100 - 20 = 880.
                sprite->rect = eng::Rect{
                    static_cast<float>(map->xPos), static_cast<float>(h - map->yPos - map->height),
                    static_cast<float>(map->width), static_cast<float>(map->height)};
                sprite->pivot = {0.5f, 0.5f};
                sprite->name = "stage " + key;
                clrImg->sprite = std::move(sprite);
            }
            clrImg->preserve_aspect = true;
        }
        // Only the button of the stage last chosen celebrates, and it lowers the flag first, so
        // the effect plays once per clear.
        if (db->stageChoice.mapKey == mapKey && db->stageClr) {
            db->stageClr = false;
            if (clrImg) {
                eng::Object& c = clrImg->object();
                eng::kill_tweens(c);
                c.set_local_scale(0.f);
                // The picture waits 0.4 s and grows for 0.6 s, so it is full size at 1 s, just
                // when the name begins to write itself out.
                eng::tween_scale(c, 1, 0.6f).set_ease(eng::Ease::OutBack).set_delay(0.4f);
            }
            if (imageName) {
                imageName->text.clear();
                eng::tween_text(*imageName, name, 0.5f, true).set_delay(1);
            }
            if (mainManager && mainManager->clearStageParticleObj && clrImg) {
                // The burst belongs to the main manager and is moved to whichever button needs it,
                // so it must be placed before it emits.
                eng::Object& burst = *mainManager->clearStageParticleObj;
                burst.set_active(true);
                burst.set_world_position(clrImg->object().world_position());
                if (auto* p = burst.get_component<eng::ParticleBurst>()) {
                    p->emit();
                }
            }
        }
        stageSetting = STAGESETTING::Clear;
        return;
    }
    // Not cleared yet: the name and picture are hidden, and the button's face is picked by the
    // map's height. Without SpriteData the image keeps the sprite it has.
    if (imageName)
        imageName->text.clear();
    if (nameBoard)
        nameBoard->set_active(false);
    if (clrImg)
        clrImg->object().set_active(false);
    if (mapSizeImg) {
        mapSizeImg->object().set_active(true);
        if (const SpriteData* s = SpriteData::GetInstance()) {
            mapSizeImg->sprite = s->GetMapSizeButtonImg(map->height);
        }
    }
    // Reached only for a map that was found. After a failed lookup the earlier state stands.
    stageSetting = STAGESETTING::NonClear;
}

void StageBtn::OnClick() {
    DataBase* db = DataBase::GetInstance();
    if (db == nullptr) {
        return;
    }
    // The list shows the chapter in front.
    db->stageChoice = StageRef{mapKey, 0, db->curChapter};
    // Both DataBase fields are set before GoGameSceneButton(), so the choice is already in place
    // when the manager takes over.
    db->returnMain = true;
    if (SoundManager* s = SoundManager::GetInstance()) {
        s->btnClick();
    }
    if (mainManager) {
        mainManager->GoGameSceneButton();
    }
}
