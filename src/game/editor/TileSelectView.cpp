/*
 * Builds a strip of buttons from the shape data and hides those that don't fit wholly in view. One
 * frame after start, TileReset destroys the old buttons, reloads the data and has CreateTileButton
 * fill one slot of tileViewObjSet per shape. late_update then goes over the same slots and
 * switches each button on or off by where contentView has been scrolled to.
 */
#include "game/editor/TileSelectView.h"

#include <algorithm>

#include "engine/Graphic.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/SpriteData.h"
#include "game/editor/TileCreateBtn.h"

eng::Routine TileSelectView::StartRoutine() {
    co_await eng::next_frame();
    TileReset();
}

void TileSelectView::TileReset() {
    for (auto& button : tileViewObjSet) {
        if (button) {
            button->destroy_immediate();
        }
    }
    tileViewObjSet = {};
    DataBase* db = DataBase::GetInstance();
    if (db == nullptr || !contentView) {
        return;
    }
    db->TileDataFileLoad();
    const int count = static_cast<int>(db->tileData.size());
    // Sized before the loop, because CreateTileButton refuses a number outside the vector.
    tileViewObjSet.resize(count);
    for (int n = 0; n < count; ++n) {
        CreateTileButton(n);
    }
    // 80 is btnXsize + 10 at the default of 70, the step CreateTileButton uses; the two have to
    // change together.
    contentView->set_size({80.f * count, 0});
}

void TileSelectView::CreateTileButton(int tileNum) {
    DataBase* db = DataBase::GetInstance();
    const TileData* shape = db != nullptr ? db->tileData.find(tileNum) : nullptr;
    // A refused shape leaves its slot empty, so the index stays equal to the shape number.
    if (shape == nullptr || !tileViewObj || tileNum < 0 ||
        tileNum >= static_cast<int>(tileViewObjSet.size()) || shape->tileWidth <= 0 ||
        shape->tileHeight <= 0) {
        return;
    }
    tileData = *shape;
    eng::Object& button = world().instantiate(*tileViewObj, contentView.get());
    tileViewObjSet[tileNum] = &button;
    // Read once per button: a later choice of colour reaches only buttons made after it.
    const int colorNum = selectColorDropDown ? selectColorDropDown->value : 0;
    if (auto* create = button.get_component<TileCreateBtn>()) {
        create->SetBtn(tileNum, colorNum);
    }
    if (auto* img = button.get_component<eng::Image>()) {
        if (SpriteData* sprites = SpriteData::GetInstance()) {
            img->sprite = sprites->GetBlockSprite(colorNum, tileNum);
        }
    }
    // The longer side fills the button and the other keeps the proportion, centred in its slot.
    // Shape 2, being 3 wide and 2 high, gets b = 70, c = 46.7, x = 80 · 2 + 0 = 160 and y = 11.7.
    const float m = static_cast<float>(std::max(shape->tileWidth, shape->tileHeight));
    const float b = btnXsize * static_cast<float>(shape->tileWidth) / m;
    const float c = btnYsize * static_cast<float>(shape->tileHeight) / m;
    button.set_anchor({0, 0});
    button.set_pivot({0, 0});
    button.set_size({b, c});
    button.set_anchored_position(
        {(btnXsize + 10) * static_cast<float>(tileNum) + (btnXsize - b) / 2, (btnYsize - c) / 2});
    button.set_local_scale(1);
}

void TileSelectView::late_update() {
    const eng::Object* viewport = contentView ? contentView->parent() : nullptr;
    if (viewport == nullptr) {
        return;
    }
    const float offset = contentView->anchored_position().x;
    const float width = viewport->size().x;
    for (auto& button : tileViewObjSet) {
        if (eng::Object* b = button.get()) {
            const float left = offset + b->anchored_position().x;
            // Half a unit of slack absorbs rounding. In a viewport 300 wide at offset 0, a
            // full-width button 3 spans 240 to 310 and is hidden; at offset −10 it ends at 300 and
            // shows, while button 0 goes.
            b->set_active(left >= -0.5f && left + b->size().x <= width + 0.5f);
        }
    }
}
