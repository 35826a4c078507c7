/*
 * Builds a showcase screen on one canvas: a title, a column of greetings, a row of four drawn
 * blocks and three buttons. Play animates the title and blocks through references taken once they
 * exist, so they are created before that button. Back and the back key both load the Main scene,
 * and the last button shows a sprite swap instead of an action.
 */
#include "game/DemoScene.h"

#include <string>

#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/Tweens.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "game/common/GameArt.h"
#include "game/common/Ui.h"

namespace tessera {

namespace {

// The back key leaves the showcase for the main screen, as its Back button does.
class DemoBackKey : public eng::Behaviour<DemoBackKey> {
  protected:
    void update() override {
        if (world().events().key_down_this_frame(eng::Key::Back)) {
            world().scenes().load("Main");
        }
    }
};

}  // namespace

void BuildDemoScene(eng::World& world) {
    eng::Object& canvas = eng::make_canvas(world);
    ui::Panel(canvas, "Background", {0, 0}, {1080, 1920}, eng::Color::rgb8(0x2a, 0x22, 0x3d))
        .get_component<eng::Image>()
        ->fills_screen = true;
    eng::Object& title =
        ui::Label(canvas, "Title", "Tessera", {0, 780}, 110, eng::Color::rgb8(0xff, 0xe2, 0x8a));

    const char* hello[] = {"Cover the picture", "Couvre l'image",  "Cubre la imagen",
                           "Bedecke das Bild",  "Закрой картинку", "그림을 채워요",
                           "絵をうめよう"};
    // The bound must match the number of greetings above. They step down 80 units at a time, from
    // y 560 for the first to 80 for the seventh.
    for (int i = 0; i < 7; ++i) {
        ui::Label(canvas, "Language", hello[i], {0, 560.f - i * 80.f}, 52);
    }

    // One block of each chapter; the Play button makes them jump and turn.
    std::vector<eng::Object*> blocks;
    const TileData shapes[] = {TileData(0, 0, 3, 2, std::vector<int>{0, 1, 2, 4}),
                               TileData(1, 0, 2, 2, std::vector<int>{0, 1, 2, 3}),
                               TileData(2, 0, 3, 2, std::vector<int>{1, 3, 4, 5}),
                               TileData(3, 0, 4, 1, std::vector<int>{0, 1, 2, 3})};
    // The loop index picks the shape and is also the chapter given to the drawing, so the bound
    // and the shapes array must change together.
    for (int chapter = 0; chapter < 4; ++chapter) {
        const TileData& shape = shapes[chapter];
        eng::Object& block = canvas.add_child("Block");
        // Four blocks 220 apart, starting at -330, land on -330, -110, 110 and 330, which centres
        // the row on x 0.
        block.set_anchored_position({-330.f + chapter * 220.f, -120});
        block.set_size({shape.tileWidth * 50.f, shape.tileHeight * 50.f});
        block.add_component<eng::Image>().sprite =
            DrawBlockSprite(world, shape, chapter, chapter * 2);
        blocks.push_back(&block);
    }

    // The two button transitions: a colour tint and a sprite swap.
    eng::Ref<eng::Object> titleRef(&title);
    // The callback runs long after this function returns, so it holds references that it tests at
    // each press, where the plain pointers in blocks could dangle.
    std::vector<eng::Ref<eng::Object>> blockRefs(blocks.begin(), blocks.end());
    ui::Button(
        canvas, "Button", "Play", {0, -480}, {520, 150}, eng::Color::rgb8(0xf2, 0x6b, 0x8a),
        [titleRef, blockRefs] {
            if (eng::Object* t = titleRef.get()) {
                eng::punch_scale(*t, {0.2f, 0.2f, 0}, 0.6f, 8, 0.8f);
            }
            float delay = 0;
            for (const auto& ref : blockRefs) {
                if (eng::Object* b = ref.get()) {
                    // The target is the block's own position, so it jumps in place. The jump and
                    // the turn share one delay, giving starts at 0, 0.1, 0.2 and 0.3 seconds; a
                    // block that is gone adds no gap.
                    eng::jump_anchor_pos(*b, b->anchored_position(), 120, 1, 0.6f).set_delay(delay);
                    eng::tween_rotate(*b, b->local_rotation() + 90, 0.6f)
                        .set_ease(eng::Ease::OutBack)
                        .set_delay(delay);
                    delay += 0.1f;
                }
            }
        });
    eng::World* w = &world;
    canvas.add_component<DemoBackKey>();
    ui::Button(canvas, "BackButton", "Back", {-380, 860}, {240, 100},
               eng::Color::rgb8(0x6d, 0x5a, 0xa8), [w] { w->scenes().load("Main"); });
    // No callback is given, since this button is there to show its pressed and highlighted looks.
    eng::Object& swap = ui::Button(canvas, "SwapButton", "Swap", {0, -680}, {520, 150},
                                   eng::Color::white(), nullptr);
    auto& button = *swap.get_component<eng::Button>();
    button.transition = eng::Button::Transition::SpriteSwap;
    // The resting and highlighted sprites are both drawn for chapter 1 and the pressed one for
    // chapter 3, so a press stands out.
    swap.get_component<eng::Image>()->sprite =
        DrawBlockSprite(world, TileData(4, 0, 1, 1, std::vector<int>{0}), 1, 0);
    button.pressed_sprite = DrawBlockSprite(world, TileData(5, 0, 1, 1, std::vector<int>{0}), 3, 1);
    button.highlighted_sprite =
        DrawBlockSprite(world, TileData(6, 0, 1, 1, std::vector<int>{0}), 1, 2);
}

}  // namespace tessera
