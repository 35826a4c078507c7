#include "game/common/DontDestroyObj.h"

#include "engine/World.h"

void DontDestroyObj::awake() {
    eng::Object& self = object();
    for (eng::Object* other : world().find_objects("TotalManager")) {
        if (other != &self && other->alive()) {
            // The first container lives on; this copy's controllers never act.
            self.destroy_immediate();
            return;
        }
    }
    self.set_name("TotalManager");
    world().dont_destroy_on_load(self);
}
