// Scene data shared by the scenes: per-chapter key lists, the sound clips, the atlases.
#pragma once

namespace eng {
class World;
}
class DataBase;
class SoundManager;

namespace tessera {

void SetupDataBase(DataBase& db, eng::World& world);
void SetupSoundManager(SoundManager& sound, eng::World& world);

}  // namespace tessera
