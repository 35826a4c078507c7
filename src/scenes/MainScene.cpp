#include "core/DataBase.h"
#include "engine/Canvas.h"
#include "engine/World.h"
#include "scenes/Container.h"
#include "scenes/Scenes.h"
#include "scenes/Ui.h"
#include "world/MainManager.h"

namespace tessera {

void BuildMainScene(eng::World& world) {
    BuildContainer(world);
    eng::Object& canvas = eng::make_canvas(world);
    ui::Panel(canvas, "Background", {0, 0}, {1080, 1920}, eng::Color::rgb8(0x2a, 0x22, 0x3d));
    ui::Label(canvas, "Title", "Tessera", {0, 700}, 120, eng::Color::rgb8(0xff, 0xe2, 0x8a));
    eng::Object& managerObj = canvas.add_child("MainManager");
    auto& manager = managerObj.add_component<MainManager>();
    MainManager* m = &manager;
    ui::Button(canvas, "PlayButton", "Play", {0, -300}, {520, 160},
               eng::Color::rgb8(0xf2, 0x6b, 0x8a), [m] {
                   const DataBase* db = DataBase::GetInstance();
                   m->StartStage(db != nullptr ? db->curStage : "1001",
                                 db != nullptr ? db->bigMapZoneNum : 0);
               });
    eng::Object& finish =
        ui::Panel(canvas, "FinishNotice", {0, -800}, {900, 140}, eng::Color{0, 0, 0, 0.7f});
    finish.set_anchor({0.5f, 0});
    finish.set_anchored_position({0, -800});
    ui::Label(finish, "Text", "Press back again to quit", {0, 0}, 48);
    manager.finishObj = &finish;
}

}  // namespace tessera
