/*
 * Tells the player through notices when saving fails or a save was kept aside. WatchSaving adds a
 * hook that looks at the preferences and remembers what it has told, so a lasting state brings up
 * one notice rather than one a frame.
 */
#include "game/common/SaveWatch.h"

#include <memory>

#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/Notice.h"
#include "game/common/Texts.h"

namespace {

// Longer than other notices: the player may want to note the name.
constexpr float keptAsideSeconds = 10;

}  // namespace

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
    // The reason is translated first, then put into the translated sentence.
    return Tr("saving.cannot_save", {Tr(reason)});
}

std::string KeptAsideText(const eng::Prefs::KeptAside& kept) {
    return Tr(kept.tag == "newer" ? "saving.kept_newer" : "saving.kept_aside", {kept.name});
}

void WatchSaving(eng::World& world) {
    struct Told {
        bool fault = false;
        std::string keptAside;  // the name last told of
    };
    // Shared with the hook, which goes on using it after this call returns.
    auto told = std::make_shared<Told>();
    world.add_frame_hook(
        [&world, told](float, float) {
            // The texts come with the data controller; until it is up the notices wait.
            const bool ready = DataBase::GetInstance() != nullptr;
            const eng::Prefs& prefs = world.prefs();
            if (const auto& kept = prefs.kept_aside();
                ready && kept && kept->name != told->keptAside) {
                told->keptAside = kept->name;
                Notice::Show(world, KeptAsideText(*kept), keptAsideSeconds);
            }
            const eng::Prefs::Fault fault = prefs.fault();
            if (fault == eng::Prefs::Fault::None) {
                // Saving works again, so the next fault is told anew. A fault that only changes
                // its kind brings no second notice.
                told->fault = false;
            } else if (!told->fault && ready) {
                // Set only when the notice can be shown, so a fault found before the data
                // controller is up is still told later.
                told->fault = true;
                Notice::Show(world, SaveFaultText(fault));
            }
        },
        false);
}
