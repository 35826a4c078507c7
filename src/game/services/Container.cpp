#include "game/services/Container.h"

#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/DontDestroyObj.h"
#include "game/common/FocusNav.h"
#include "game/common/KeysHelp.h"
#include "game/common/SceneData.h"
#include "game/common/SoundManager.h"
#include "game/services/GPGSMng.h"

namespace tessera {

eng::Object& BuildContainer(eng::World& world) {
    // Not named "TotalManager": the survivor renames itself, and a copy that found its own name
    // would destroy itself.
    eng::Object& container = world.create("Managers");
    container.add_component<DontDestroyObj>();
    if (!container.alive()) {
        return container;
    }
    SetupDataBase(container.add_component<DataBase>(), world);
    SetupSoundManager(container.add_component<SoundManager>(), world);
    container.add_component<GPGSMng>();
    container.add_component<FocusNav>();
    container.add_component<KeysHelp>();
    return container;
}

}  // namespace tessera
