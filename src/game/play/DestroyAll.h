// Clearing a list of the game scene's objects: each one destroyed, the list left empty.
#pragma once

#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"

inline void DestroyAll(std::vector<eng::Ref<eng::Object>>& list) {
    for (auto& o : list) {
        if (o) {
            o->destroy();
        }
    }
    list = {};
}
