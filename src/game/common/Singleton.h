// Base of the game's controllers: GetInstance returns the live instance of T, searching the
// loaded scenes again when the cached one is gone (so a scene controller renews itself after
// each scene change). The one sanctioned global lookup of the game.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/World.h"

// The world GetInstance searches; the program sets it once, tests per world.
class SingletonWorld {
  public:
    static eng::World* world;
};

template <class T>
class Singleton : public eng::Behaviour<T> {
  public:
    static T* GetInstance() {
        if (!instance && SingletonWorld::world != nullptr) {
            instance = SingletonWorld::world->find_first<T>();
        }
        return instance.get();
    }

  protected:
    static inline eng::Ref<T> instance;
};
