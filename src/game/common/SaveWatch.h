// Tells the player, once, when progress stops reaching the disk: the store keeps trying at
// every change, and the notice shows again only after saving has worked in between. Tells
// them once too when the save file could not be used and was kept aside under another name.
#pragma once

#include <string>

#include "engine/Prefs.h"

namespace eng {
class World;
}

// The translated notice for a save fault ("Progress cannot be saved: the disk is full").
std::string SaveFaultText(eng::Prefs::Fault fault);
// The translated notice for a file kept aside ("... kept aside as prefs.json.corrupt-1 ...").
std::string KeptAsideText(const eng::Prefs::KeptAside& kept);
// Watches the store at every frame and shows the notice when saving starts failing or the
// save file was kept aside.
void WatchSaving(eng::World& world);
