/*
 * Sets up the game screen: the container, then a canvas with a background, the GameManager and a
 * home button that calls it.
 */
#include "board/GameManager.h"
#include "engine/Canvas.h"
#include "engine/World.h"
#include "scenes/Container.h"
#include "scenes/Scenes.h"
#include "scenes/Ui.h"

namespace tessera {

void BuildGameScene(eng::World& world) {
    BuildContainer(world);
    eng::Object& canvas = eng::make_canvas(world);
    ui::Panel(canvas, "Background", {0, 0}, {1080, 1920}, eng::Color::rgb8(0x24, 0x1f, 0x36));
    auto& gm = canvas.add_child("GameManager").add_component<GameManager>();
    // The click handler copies this pointer, so the manager component must live as long as the
    // button; both hang under the same canvas.
    GameManager* g = &gm;
    ui::Button(canvas, "HomeButton", "Home", {-380, 860}, {240, 110},
               eng::Color::rgb8(0x6d, 0x5a, 0xa8), [g] { g->GoHomeEvent(); });
}

}  // namespace tessera
