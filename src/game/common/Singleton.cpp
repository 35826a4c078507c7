/*
 * Defines the shared world pointer, null until the program sets it.
 */
#include "game/common/Singleton.h"

eng::World* SingletonWorld::world = nullptr;
