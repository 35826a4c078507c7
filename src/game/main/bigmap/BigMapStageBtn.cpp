/*
 * Shows one big map on a stage-list button, either as its finished picture or as zone progress,
 * and opens the board when tapped. Enabling the button turns stageNum into a map key and passes it
 * to BtnSetting, which copies the catalog entry and picks the form from the stored progress.
 * OnClick then hands that key to the board through DataBase's stageChoice, so BtnSetting must have
 * found the map first.
 */
#include "game/main/bigmap/BigMapStageBtn.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/SoundManager.h"
#include "game/common/SpriteData.h"
#include "game/main/bigmap/BigMapStageSetting.h"
#include "logic/StageRules.h"

void BigMapStageBtn::on_enable() {
    const DataBase* db = DataBase::GetInstance();
    if (db != nullptr && db->mapData.size() > 0) {
        BtnSetting(std::to_string(stageNum));
    }
}

void BigMapStageBtn::BtnSetting(const std::string& key) {
    DataBase* db = DataBase::GetInstance();
    if (db == nullptr) {
        return;
    }
    if (auto* own = object().get_component<eng::Image>()) {
        own->color = eng::Color::white();
    }
    const MapData* map = db->mapData.find(key);
    if (map == nullptr) {
        eng::log("Can't Load Data. " + key);
        return;
    }
    mapData = *map;
    mapKey = key;
    const SpriteData* sprites = SpriteData::GetInstance();
    if (nameBoard) {
        nameBoard->set_active(true);
    }
    if (world().prefs().has(key) || db->testMode) {
        if (mapSizeImg) {
            mapSizeImg->object().set_active(false);
        }
        if (imageName) {
            imageName->text = mapData.DisplayName(db->Language());
        }
        if (btnImg) {
            btnImg->object().set_active(true);
            if (sprites != nullptr) {
                btnImg->sprite = sprites->GetBigMapClearBtnImg(mapKey);
            }
        }
        // The finished map has no single zone to reveal, so the flag is used up here; otherwise
        // the board would pop a zone in when it next opens on this map.
        if (db->stageChoice.mapKey == mapKey && db->stageClr) {
            db->stageClr = false;
        }
        return;
    }
    if (mapSizeImg) {
        mapSizeImg->object().set_active(true);
        if (sprites != nullptr) {
            mapSizeImg->sprite = sprites->GetMapSizeButtonImg(mapData.size);
        }
    }
    const int zones = mapData.ZoneCount();
    int cleared = 0, done = 0;
    for (int i = 1; i <= zones; ++i) {
        // Zones listed in completeDivision are taken off the total and not counted as cleared.
        // With 25 zones, 3 of them listed and 10 others stored, the label reads "10 / 22".
        const auto& d = mapData.completeDivision;
        if (d && std::find(d->begin(), d->end(), i) != d->end()) {
            ++done;
        } else if (world().prefs().has(tessera::ZoneKey(key, i))) {
            ++cleared;
        }
    }
    if (imageName) {
        imageName->text = std::to_string(cleared) + " / " + std::to_string(zones - done);
    }
    if (btnImg) {
        btnImg->object().set_active(true);
    }
}

void BigMapStageBtn::OnClick() {
    DataBase* db = DataBase::GetInstance();
    if (db == nullptr || !bigMapStageSetting) {
        return;
    }
    // The board opens on this picture; its zone is chosen there.
    db->stageChoice.mapKey = mapKey;
    BigMapStageSetting& board = *bigMapStageSetting;
    // The board reads callObj and stageChoice.mapKey in its on_enable, so both are set before it
    // is activated.
    board.callObj = &object();
    if (board.myParentObj) {
        board.object().set_active(true);
        board.myParentObj->set_active(true);
    } else {
        board.object().set_active(true);
    }
    if (SoundManager* sound = SoundManager::GetInstance()) {
        sound->btnClick();
    }
}

void BigMapStageBtn::remap_refs(const eng::CloneMap& map) {
    map.remap(nameBoard);
    map.remap(imageName);
    map.remap(btnImg);
    map.remap(mapSizeImg);
    map.remap(bigMapStageSetting);
}
