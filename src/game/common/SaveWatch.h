// Tells the player, once, when progress stops reaching the disk: the store keeps trying at
// every change, and the notice shows again only after saving has worked in between.
#pragma once

#include <string>

#include "engine/Prefs.h"

namespace eng {
class World;
}

// The translated notice for a save fault ("Progress cannot be saved: the disk is full").
std::string SaveFaultText(eng::Prefs::Fault fault);
// Watches the store at every frame and shows the notice when saving starts failing.
void WatchSaving(eng::World& world);
