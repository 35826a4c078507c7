/*
 * Sets up the intro screen: the container, then a canvas with a background, the IntroManager and a
 * skip button that ends the intro through it.
 */
#include "core/Texts.h"
#include "engine/Canvas.h"
#include "engine/World.h"
#include "scenes/Container.h"
#include "scenes/Scenes.h"
#include "scenes/Ui.h"
#include "story/IntroManager.h"

namespace tessera {

void BuildIntroScene(eng::World& world) {
    BuildContainer(world);
    eng::Object& canvas = eng::make_canvas(world);
    // The Image is used without a null check, so this relies on ui::Panel attaching one.
    ui::Panel(canvas, "Background", {0, 0}, {1080, 1920}, eng::Color::rgb8(0x1c, 0x18, 0x2c))
        .get_component<eng::Image>()
        ->fills_screen = true;
    auto& intro = canvas.add_child("IntroManager").add_component<IntroManager>();
    IntroManager* i = &intro;
    ui::Button(canvas, "SkipButton", Tr("ui.skip"), {340, -820}, {300, 120},
               eng::Color::rgb8(0x6d, 0x5a, 0xa8), [i] { i->IntroEnd(); });
}

}  // namespace tessera
