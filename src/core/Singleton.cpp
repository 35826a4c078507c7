/*
 * Defines the world pointer shared by all Singleton types, null at first.
 */
#include "core/Singleton.h"

eng::World* SingletonWorld::world = nullptr;
