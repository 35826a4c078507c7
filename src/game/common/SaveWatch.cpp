#include "game/common/SaveWatch.h"

#include <memory>

#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/Notice.h"
#include "game/common/Texts.h"

std::string SaveFaultText(eng::Prefs::Fault fault) {
    const char* reason = "saving.reason.other";
    switch (fault) {
        case eng::Prefs::Fault::DiskFull:
            reason = "saving.reason.disk_full";
            break;
        case eng::Prefs::Fault::ReadOnly:
            reason = "saving.reason.read_only";
            break;
        case eng::Prefs::Fault::InTheWay:
            reason = "saving.reason.in_the_way";
            break;
        case eng::Prefs::Fault::None:
        case eng::Prefs::Fault::Other:
            break;
    }
    return Tr("saving.cannot_save", {Tr(reason)});
}

void WatchSaving(eng::World& world) {
    auto told = std::make_shared<bool>(false);
    world.add_frame_hook(
        [&world, told](float, float) {
            const eng::Prefs::Fault fault = world.prefs().fault();
            if (fault == eng::Prefs::Fault::None) {
                *told = false;
            } else if (!*told && DataBase::GetInstance() != nullptr) {
                // The texts come with the data controller; until it is up the notice waits.
                *told = true;
                Notice::Show(world, SaveFaultText(fault));
            }
        },
        false);
}
