/*
 * Puts together the parts of a service screen: a canvas with its backdrop, rounded panels, plain
 * sprite images and the hand-over of the back key. Panels get their picture through
 * ServicesSprite, which looks it up by key in the world's resources, so two panels of one size
 * share a sprite. The back key is one delegate in the database, so screens lying over each other
 * must close in the reverse order of opening.
 */
#include "game/services/ServicesUi.h"

#include <algorithm>

#include "art/Draw.h"
#include "art/Sdf.h"
#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/GameArt.h"
#include "game/common/Ui.h"

namespace tessera {

eng::SpritePtr ServicesSprite(eng::World& world, const std::string& key, int width, int height,
                              std::function<art::Image()> paint) {
    return world.resources().painted(
        key, [&] { return LaterArtSprite(width, height, 1, key, std::move(paint)); });
}

eng::Object& OverlayScreen(eng::World& world, const std::string& name, eng::Color backdrop) {
    eng::Object& canvas = eng::make_canvas(world, name);
    eng::Object& back = ui::Panel(canvas, "Backdrop", {0, 0}, {1080, 1920}, backdrop);
    back.get_component<eng::Image>()->fills_screen = true;
    return canvas;
}

eng::Object& RoundPanel(eng::Object& parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size,
                        eng::Color color) {
    eng::Object& o = ui::Panel(parent, name, pos, size, color);
    auto& img = *o.get_component<eng::Image>();
    // Painted whole for its size at half resolution (tinted by the colour): a sliced sprite
    // shows seams at some screen scales.
    const int w = std::max(8, static_cast<int>(size.x / 2)),
              h = std::max(8, static_cast<int>(size.y / 2));
    // The key holds the size but not the colour, since the picture is painted near white and
    // tinted by the Image.
    img.sprite = ServicesSprite(
        parent.world(), "services/round" + std::to_string(w) + "x" + std::to_string(h), w, h,
        [w, h] {
            art::Image i(w, h);
            // The radius gives way on low panels: 140 by 56 is painted as 70 by 28, where it is 13
            // instead of 14.
            const float r = std::min(14.f, h / 2.f - 1);
            const art::Field box = [w, h, r](art::Vec p) {
                return art::SdRoundedBox(p, {w / 2.f, h / 2.f}, {w / 2.f - 1, h / 2.f - 1}, r);
            };
            art::Fill(i, box, art::kWhite);
            art::Fill(i, art::Stroke(box, 0.6f), art::Hex(0xd8c8e8));
            return i;
        });
    return o;
}

// Saves the old handler before replacing it; without a database, `below` stays as it was.
void TakeBackKey(popupOnDelegate& below, popupOnDelegate mine) {
    if (DataBase* db = DataBase::GetInstance()) {
        below = db->pupUpDelegate;
        db->pupUpDelegate = std::move(mine);
    }
}

void GiveBackKey(const popupOnDelegate& below) {
    if (DataBase* db = DataBase::GetInstance()) {
        db->pupUpDelegate = below;
    }
}

eng::Object& SpriteObj(eng::Object& parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size,
                       eng::SpritePtr sprite) {
    eng::Object& o = ui::Panel(parent, name, pos, size, eng::Color::white());
    auto& img = *o.get_component<eng::Image>();
    img.sprite = std::move(sprite);
    // Touches pass through to whatever lies behind the sprite.
    img.raycast_target = false;
    return o;
}

}  // namespace tessera
