/*
 * Sets up the main screen: the container, then a canvas with title, planet, play button and a
 * notice at the bottom edge. The MainManager is created before the play button, whose click
 * handler calls it, and is given the finished notice last through `finishObj`.
 */
#include "core/DataBase.h"
#include "core/Texts.h"
#include "engine/Canvas.h"
#include "engine/World.h"
#include "scenes/Container.h"
#include "scenes/GameArt.h"
#include "scenes/Scenes.h"
#include "scenes/Ui.h"
#include "world/MainManager.h"

namespace tessera {

namespace {

// A pill button of the art kit that darkens its sprite when pressed.
eng::Object& PillButton(eng::World& world, eng::Object& parent, const char* name,
                        const char* caption, eng::Vec2 pos, eng::Vec2 size, const char* chapterDir,
                        std::function<void()> onClick) {
    // White leaves the sprite's own colours unchanged by the tint.
    eng::Object& b =
        ui::Button(parent, name, caption, pos, size, eng::Color::white(), std::move(onClick));
    b.get_component<eng::Image>()->sprite =
        LoadArtSprite(world, std::string(chapterDir) + "/buttonPill");
    auto& button = *b.get_component<eng::Button>();
    // Without this mode the pressed sprite set below would not be what marks a press.
    button.transition = eng::Button::Transition::SpriteSwap;
    button.pressed_sprite = LoadArtSprite(world, std::string(chapterDir) + "/buttonPill_pressed");
    return b;
}

}  // namespace

void BuildMainScene(eng::World& world) {
    BuildContainer(world);
    eng::Object& canvas = eng::make_canvas(world);
    ui::Panel(canvas, "Background", {0, 0}, {1080, 1920}, eng::Color::rgb8(0x2a, 0x22, 0x3d))
        .get_component<eng::Image>()
        ->fills_screen = true;
    ui::Label(canvas, "Title", "Tessera", {0, 700}, 130, eng::Color::rgb8(0xff, 0xe2, 0x8a));
    // The first chapter's planet, until the planet carousel takes this screen.
    eng::Object& planet = ui::Panel(canvas, "Planet", {0, 180}, {620, 620}, eng::Color::white());
    planet.get_component<eng::Image>()->sprite = LoadArtSprite(world, "ch1/planet");

    eng::Object& managerObj = canvas.add_child("MainManager");
    auto& manager = managerObj.add_component<MainManager>();
    MainManager* m = &manager;
    // The stage is read when the button is clicked, not when the scene is built, so a stage chosen
    // in between counts. Without a database it starts stage "1001" in zone 0.
    PillButton(world, canvas, "PlayButton", Tr("ui.play").c_str(), {0, -300}, {520, 190}, "ch1",
               [m] {
                   const DataBase* db = DataBase::GetInstance();
                   m->StartStage(db != nullptr ? db->curStage : "1001",
                                 db != nullptr ? db->bigMapZoneNum : 0);
               });

    // Rests on the bottom edge when shown (anchored y 0), wholly below it when hidden.
    eng::Object& finish =
        ui::Panel(canvas, "FinishNotice", {0, -800}, {900, 140}, eng::Color{0, 0, 0, 0.7f});
    // Anchor and pivot both move to the middle of the bottom edge, so y is the height of the
    // notice's lower side above that edge.
    finish.set_anchor({0.5f, 0});
    finish.set_pivot({0.5f, 0});
    // Set again because the position given to ui::Panel was meant for the former anchor. At -800 a
    // notice 140 high has its top at -660, well out of sight.
    finish.set_anchored_position({0, -800});
    ui::Label(finish, "Text", Tr("ui.exitNotice"), {0, 0}, 40, eng::Color::white(), {860, 120});
    // The manager gets a plain pointer, while the notice itself stays a child of the canvas.
    manager.finishObj = &finish;
}

}  // namespace tessera
