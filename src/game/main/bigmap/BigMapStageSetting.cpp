// The big-map board: its zone buttons from the stored progress, its opening and closing, and
// the completion of the map.
#include "game/main/bigmap/BigMapStageSetting.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/Sequence.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/SoundManager.h"
#include "game/common/StoredValue.h"
#include "game/main/bigmap/BigMapClearEventPanel.h"
#include "logic/PrefKeys.h"
#include "logic/StageRules.h"

namespace {

// Zones 1, 2, 6 and 7 of the tutorial map, shown by entries 25 to 28.
constexpr std::array<int, 4> kTutorialZones{0, 1, 5, 6};

// Takes the zone number counted from 1, as stored in completeDivision; a map without that list has
// no such zones.
bool InCompleteDivision(const MapData& map, int zone) {
    if (!map.completeDivision) {
        return false;
    }
    const auto& d = *map.completeDivision;
    return std::find(d.begin(), d.end(), zone) != d.end();
}

}  // namespace

// Takes a zone index counted from 0. An ordinary map uses the index itself as the entry, while the
// tutorial map searches its four zones: index 5 is third in the list and gives entry 27. An index
// with no button gives -1, which callers must check before indexing.
int BigMapStageSetting::EntryOfZone(const std::string& mapKey, int zoneIndex) {
    if (mapKey != kTutorialMap) {
        return zoneIndex >= 0 && zoneIndex < kGridButtons ? zoneIndex : -1;
    }
    for (int i = 0; i < static_cast<int>(kTutorialZones.size()); ++i) {
        if (kTutorialZones[i] == zoneIndex) {
            return kGridButtons + i;
        }
    }
    return -1;
}

// Undoes EntryOfZone: entry 27 gives zone index 5. Entries outside the tutorial range come back
// unchanged, without a range check.
int BigMapStageSetting::ZoneOfEntry(int entry) {
    if (entry >= kGridButtons && entry < kGridButtons + static_cast<int>(kTutorialZones.size())) {
        return kTutorialZones[entry - kGridButtons];
    }
    return entry;
}

// Fills two lists that run parallel to bigMapBtnSet. A missing button still adds a null to both,
// so one entry number works for all three lists.
void BigMapStageSetting::awake() {
    myStageBtn.clear();
    myStageBtnImg.clear();
    for (const auto& b : bigMapBtnSet) {
        myStageBtn.emplace_back(b ? b->get_component<eng::Button>() : nullptr);
        myStageBtnImg.emplace_back(b ? b->get_component<eng::Image>() : nullptr);
    }
}

void BigMapStageSetting::on_enable() {
    // The button set may have been filled after the lists were cached. MapObjReset indexes the
    // lists by the set's size, so they must match before the board is laid out.
    if (myStageBtn.size() != bigMapBtnSet.size()) {
        awake();
    }
    DataBase* db = DataBase::GetInstance();
    if (db == nullptr) {
        return;
    }
    BigMapSettingStart(db->stageChoice.mapKey);
    // OnClick raises returnMain before leaving for a zone. Coming back, the board stays at its
    // place and size instead of flying in, and the flag is lowered so that the next opening is
    // animated again.
    if (!db->returnMain) {
        OpenBigMapPanel(callObj.get());
    } else {
        db->returnMain = false;
    }
}

// Lays the board out for one map: the right grid, lines and buttons back to their starting look,
// then the finished or unfinished form. An unknown key stops after the reset, leaving mapData, key
// and the back-key slot as they were.
void BigMapStageSetting::BigMapSettingStart(const std::string& _key) {
    DataBase* db = DataBase::GetInstance();
    if (db == nullptr) {
        return;
    }
    const bool tutorial = db->stageChoice.mapKey == kTutorialMap;
    if (Bigmap2x2Obj) {
        Bigmap2x2Obj->set_active(tutorial);
    }
    if (Bigmap5x5Obj) {
        Bigmap5x5Obj->set_active(!tutorial);
    }
    LineSizeSet();
    // This must come before the buttons are set up, because it makes them all tappable again and
    // would undo what DisableButtonSetting does.
    MapObjReset();
    const MapData* map = db->mapData.find(_key);
    if (map == nullptr) {
        eng::log("Can't Load Data. " + _key);
        return;
    }
    // The helpers below work from the mapData and key members, so both are set before any of them
    // runs.
    mapData = *map;
    key = _key;
    db->pupUpDelegate = popupOnDelegate::Of("BigMapStageSetting.CloseBigMapPanel", this,
                                            &BigMapStageSetting::CloseBigMapPanel);
    const int zones = mapData.ZoneCount();
    if (world().prefs().has(key) || db->testMode) {
        ClearBigMapSetting(zones);
        // Completed in the game scene, its event not yet seen: it plays now, once.
        if (world().prefs().has(tessera::PendingMapEventKey(key))) {
            MapClearEvent();
        }
    } else {
        NonClearBigMapSetting(zones);
    }
}

std::vector<eng::Ref<eng::Object>> BigMapStageSetting::AllLines() const {
    std::vector<eng::Ref<eng::Object>> all = heightLineSet;
    all.insert(all.end(), widthLineSet.begin(), widthLineSet.end());
    return all;
}

void BigMapStageSetting::LineSizeSet() {
    // A screen 1920 pixels high gives 3840 / 1920 = 2 units, and one 3840 high gives 1. The lower
    // bound of 1 keeps a zero height from dividing.
    const float thickness =
        kLinePixelsTimesHeight / static_cast<float>(std::max(1, world().view().screen_height));
    for (const auto& line : heightLineSet) {
        if (line) {
            // A fade started for a finished map may still be running; it would carry on making the
            // line transparent after the colour is reset.
            eng::kill_tweens(*line->get_component<eng::Image>());
            line->get_component<eng::Image>()->color = eng::Color{0, 0, 0, 1};
            line->set_size({thickness, line->size().y});
        }
    }
    for (const auto& line : widthLineSet) {
        if (line) {
            eng::kill_tweens(*line->get_component<eng::Image>());
            line->get_component<eng::Image>()->color = eng::Color{0, 0, 0, 1};
            line->set_size({line->size().x, thickness});
        }
    }
}

// Relies on the cached lists being as long as bigMapBtnSet, which on_enable checks. Objects placed
// under a zone button are destroyed here, so nothing lasting should be parented to one.
void BigMapStageSetting::MapObjReset() {
    for (std::size_t i = 0; i < bigMapBtnSet.size(); ++i) {
        if (myStageBtn[i]) {
            myStageBtn[i]->interactable = true;
        }
        if (myStageBtnImg[i]) {
            myStageBtnImg[i]->color = eng::Color::white();
            myStageBtnImg[i]->tint = eng::Color::white();
        }
        if (eng::Object* b = bigMapBtnSet[i].get()) {
            for (const auto& child : b->children()) {
                child->destroy();
            }
        }
    }
}

void BigMapStageSetting::NameShown() {
    if (mapName) {
        const DataBase* db = DataBase::GetInstance();
        mapName->text =
            mapData.DisplayName(db != nullptr ? db->Language() : SystemLanguage::English);
    }
}

void BigMapStageSetting::ClearBigMapSetting(int bigMapSize) {
    int cleared = 0, done = 0;
    for (int i = 1; i <= bigMapSize; ++i) {
        // The picture comes first because ClearButtonSetting makes the button tappable. Zones in
        // completeDivision are then switched off again, so they show their part of the picture but
        // cannot be played.
        ClearButtonSetting(i - 1);
        if (InCompleteDivision(mapData, i)) {
            const int b = EntryOfZone(key, i - 1);
            if (b >= 0 && b < static_cast<int>(myStageBtn.size()) && myStageBtn[b]) {
                myStageBtn[b]->interactable = false;
            }
            ++done;
        } else {
            ++cleared;
        }
    }
    for (const auto& line : AllLines()) {
        if (line) {
            eng::tween_color(*line->get_component<eng::Image>(), eng::Color{0, 0, 0, 0}, 1);
        }
    }
    if (curStageClearNumText) {
        curStageClearNumText->text = std::to_string(cleared);
    }
    if (maxStageNumText) {
        // Both counters leave out the completeDivision zones: a finished map of 25 zones with 3
        // listed shows 22 and 22.
        maxStageNumText->text = std::to_string(bigMapSize - done);
    }
    if (completeImg) {
        completeImg->set_active(true);
    }
    NameShown();
}

void BigMapStageSetting::NonClearBigMapSetting(int bigMapSize) {
    int cleared = 0, done = 0;
    for (int i = 1; i <= bigMapSize; ++i) {
        // The list is tested before the stored progress, so a zone that is in both counts once, as
        // done. Counting it twice would break the completion test below.
        if (InCompleteDivision(mapData, i)) {
            DisableButtonSetting(i - 1);
            ++done;
        } else if (world().prefs().has(tessera::ZoneKey(key, i))) {
            ClearButtonSetting(i - 1);
            ++cleared;
        } else {
            NonClearButtonSetting(i - 1);
        }
    }
    if (curStageClearNumText) {
        curStageClearNumText->text = std::to_string(cleared);
    }
    if (maxStageNumText) {
        maxStageNumText->text = std::to_string(bigMapSize - done);
    }
    if (completeImg) {
        completeImg->set_active(false);
    }
    if (mapName) {
        mapName->text = "?";
    }
    // The map is complete when no zone is left to play. With 25 zones and 3 listed, that is at 22
    // cleared. MapClearEvent then stores the map's key, so the next opening takes the finished
    // branch instead.
    if (bigMapSize == cleared + done) {
        MapClearEvent();
    }
}

// Takes a zone index from 0 and shows that zone's cut of the atlas on its button. Zones without a
// button on this board are skipped. If this is the zone just cleared, it also pops in with a
// burst.
void BigMapStageSetting::ClearButtonSetting(int btnNum) {
    const int b = EntryOfZone(key, btnNum);
    if (b < 0 || b >= static_cast<int>(bigMapBtnSet.size()) || !bigMapBtnSet[b]) {
        return;
    }
    const int z = ZoneOfEntry(b);
    DataBase* db = DataBase::GetInstance();
    if (myStageBtn[b]) {
        myStageBtn[b]->interactable = true;
        myStageBtn[b]->transition = eng::Button::Transition::ColorTint;
    }
    if (myStageBtnImg[b] && db != nullptr && db->bigMapAtlas) {
        auto sprite = std::make_shared<eng::Sprite>();
        sprite->texture = db->bigMapAtlas;
        const int size = mapData.size;
        // Columns and rows come from a width of five zones on the tutorial map too, which is why
        // its entry is turned back into a zone index. The rectangle is measured from the atlas
        // bottom: with size 10, no offset and an atlas 100 high, zone index 7 (column 2, row 1)
        // starts at x 20, y 80.
        sprite->rect = {
            static_cast<float>(mapData.xPos + size * (z % 5)),
            static_cast<float>(db->bigMapAtlas->height() - (z / 5) * size - mapData.yPos - size),
            static_cast<float>(size), static_cast<float>(size)};
        sprite->name = key + "_" + std::to_string(z + 1);
        myStageBtnImg[b]->sprite = std::move(sprite);
        myStageBtnImg[b]->tint = eng::Color::white();
    }
    // stageChoice.zone counts from 1 and z from 0. The flag is lowered after the pop, so laying
    // the board out again does not repeat it.
    if (db != nullptr && db->stageClr && db->stageChoice.zone == z + 1) {
        eng::Object& button = *bigMapBtnSet[b];
        eng::kill_tweens(button);
        button.set_local_scale(0);
        eng::tween_scale(button, 1, 0.5f).set_ease(eng::Ease::OutBack);
        if (clearStageParticleObj) {
            clearStageParticleObj->set_world_position(button.world_position());
            if (auto* burst = clearStageParticleObj->get_component<eng::ParticleBurst>()) {
                burst->emit();
            }
        }
        db->stageClr = false;
    }
}

void BigMapStageSetting::DisableButtonSetting(int btnNum) {
    const int b = EntryOfZone(key, btnNum);
    if (b < 0 || b >= static_cast<int>(bigMapBtnSet.size()) || !bigMapBtnSet[b]) {
        return;
    }
    if (myStageBtnImg[b]) {
        myStageBtnImg[b]->sprite = disableBtnImg;
    }
    if (myStageBtn[b]) {
        myStageBtn[b]->transition = eng::Button::Transition::ColorTint;
        myStageBtn[b]->interactable = false;
    }
}

// Gives an unplayed zone the covered plate. Pressing swaps sprites rather than tinting, so the
// pressed plate is set and the sprites for other states are emptied.
void BigMapStageSetting::NonClearButtonSetting(int btnNum) {
    const int b = EntryOfZone(key, btnNum);
    if (b < 0 || b >= static_cast<int>(bigMapBtnSet.size()) || !bigMapBtnSet[b]) {
        return;
    }
    if (myStageBtnImg[b]) {
        myStageBtnImg[b]->sprite = nonClearBtnImg;
        myStageBtnImg[b]->tint = eng::Color::white();
    }
    if (myStageBtn[b]) {
        myStageBtn[b]->interactable = true;
        myStageBtn[b]->transition = eng::Button::Transition::SpriteSwap;
        myStageBtn[b]->pressed_sprite = nonClearBtnTouchImg;
        myStageBtn[b]->highlighted_sprite = nullptr;
        myStageBtn[b]->disabled_sprite = nullptr;
    }
}

void BigMapStageSetting::MapClearEvent() {
    // The stored key marks the map as complete, and removing the pending mark keeps the event from
    // starting again at the next opening. Both are written before the animation, so leaving midway
    // does not replay it.
    world().prefs().set(key, 1);
    world().prefs().remove(tessera::PendingMapEventKey(key));
    NameShown();
    // Only a map with listed zones starts this fade of its grid lines, to transparent white rather
    // than black.
    if (mapData.completeDivision && !mapData.completeDivision->empty()) {
        for (const auto& line : AllLines()) {
            if (line) {
                eng::tween_color(*line->get_component<eng::Image>(), eng::Color{1, 1, 1, 0}, 1);
            }
        }
    }
    if (completeImg) {
        completeImg->set_active(true);
    }
    if (bigMapClearEventPanel) {
        bigMapClearEventPanel->set_active(true);
        if (auto* panel = bigMapClearEventPanel->get_component<BigMapClearEventPanel>()) {
            panel->isReplayPanel = false;
            panel->StartClearAnimation();
        }
    }
}

void BigMapStageSetting::OnClick(int num) {
    DataBase* db = DataBase::GetInstance();
    if (db == nullptr) {
        return;
    }
    // The choice is stored before the scene change because goGameScene may ignore its arguments,
    // as the callback set by BuildBoard does. num counts from 1.
    db->stageChoice = StageRef{key, num, db->curChapter};
    db->returnMain = true;
    if (SoundManager* sound = SoundManager::GetInstance()) {
        sound->btnClick();
    }
    if (goGameScene) {
        goGameScene(key, num);
    }
}

// Flies the board out of the given object, growing from nothing to full size in 0.3 seconds;
// without one it starts at the parent's position.
void BigMapStageSetting::OpenBigMapPanel(eng::Object* _callObj) {
    DataBase* db = DataBase::GetInstance();
    eng::Object& self = object();
    const eng::Vec2 from =
        _callObj != nullptr ? _callObj->world_position() : self.parent()->world_position();
    if (db != nullptr) {
        // Kept in DataBase so that CloseBigMapPanel still has a place to shrink to when callObj is
        // gone.
        db->bigMapStartPosSave = {from.x, from.y, 0};
    }
    callObj = _callObj;
    eng::kill_tweens(self);
    self.set_local_scale(0);
    self.set_world_position(from);
    if (db != nullptr) {
        eng::Prefs& prefs = world().prefs();
        // The step moves from 4 to 5 before the pointer test below, so the opening that hides the
        // stage list's pointer also shows the board's own.
        if (StoredValue(prefs, PrefKey::FirstStart) == 4 &&
            db->stageChoice.mapKey == kTutorialMap) {
            if (bigMapStageTutorialObj) {
                bigMapStageTutorialObj->set_active(false);
            }
            prefs.set(PrefKey::FirstStart, 5);
        }
        if (tutorialClickObj) {
            tutorialClickObj->set_active(db->stageChoice.mapKey == kTutorialMap &&
                                         StoredValue(prefs, PrefKey::FirstStart) == 5);
        }
    }
    world()
        .tweens()
        .sequence()
        .append(eng::tween_anchor_pos(self, {0, 0}, 0.3f).set_ease(eng::Ease::InQuad))
        .join(eng::tween_scale(self, 1, 0.3f).set_ease(eng::Ease::Linear))
        .set_target(&self, self.life_token());
}

// Shrinks the board back to the object it came from, or to the saved position. The back-key slot
// goes to the stage list at once, before the animation ends.
void BigMapStageSetting::CloseBigMapPanel() {
    DataBase* db = DataBase::GetInstance();
    if (db != nullptr) {
        db->pupUpDelegate = stageMenuOff;
    }
    eng::Vec2 target{0, 0};
    if (callObj) {
        target = callObj->world_position();
    } else if (db != nullptr) {
        target = {db->bigMapStartPosSave[0], db->bigMapStartPosSave[1]};
    }
    eng::Object& self = object();
    eng::kill_tweens(self);
    // The callback holds its own reference and tests it. The panel is switched off only when the
    // tween completes, as doing so earlier would hide the shrinking board.
    eng::Ref<eng::Object> parent = myParentObj;
    world()
        .tweens()
        .sequence()
        .append(eng::tween_move(self, target, 0.3f).set_ease(eng::Ease::OutQuad))
        .join(eng::tween_scale(self, 0, 0.3f).set_ease(eng::Ease::Linear))
        .on_complete([parent] {
            if (parent) {
                parent->set_active(false);
            }
        })
        .set_target(&self, self.life_token());
}

// Covers the class's object and component references, including those in lists; a new reference
// field needs a line here too, or a cloned board keeps pointing at the source's object.
void BigMapStageSetting::remap_refs(const eng::CloneMap& map) {
    for (auto& r : bigMapBtnSet)
        map.remap(r);
    for (auto& r : heightLineSet)
        map.remap(r);
    for (auto& r : widthLineSet)
        map.remap(r);
    for (auto& r : myStageBtn)
        map.remap(r);
    for (auto& r : myStageBtnImg)
        map.remap(r);
    map.remap(mapName);
    map.remap(myParentObj);
    map.remap(callObj);
    map.remap(curStageClearNumText);
    map.remap(maxStageNumText);
    map.remap(completeImg);
    map.remap(bigMapClearEventPanel);
    map.remap(Bigmap5x5Obj);
    map.remap(Bigmap2x2Obj);
    map.remap(clearStageParticleObj);
    map.remap(tutorialClickObj);
    map.remap(bigMapStageTutorialObj);
}
