// The sound device over SDL2_mixer: one channel per music player, effects on free channels.
// The mixer's library (and the decoders it pulls in) is loaded when a device is opened, so a
// program that never opens one never loads it.
#pragma once

#include <SDL2/SDL_mixer.h>

#include <future>
#include <map>
#include <memory>
#include <string>

#include "engine/Audio.h"

namespace eng::sdl {

class MixerAudio : public AudioDevice {
  public:
    struct Library;
    // The mixer's library once loaded, or why it is not.
    struct Loaded {
        std::shared_ptr<Library> library;
        std::string error;
    };
    // Loads the mixer's library and all it pulls in, which takes a while, on a thread of its
    // own: the window starts it first thing and opens the device with it once it is up.
    static std::future<Loaded> load_library();
    // Null when no audio device can be opened; the game then stays silent.
    static std::unique_ptr<MixerAudio> open(std::future<Loaded> library, std::string* error);
    ~MixerAudio() override;

    void play(int player, const ClipPtr& clip, bool loop, float volume) override;
    void set_volume(int player, float volume) override;
    void stop(int player) override;
    void play_one_shot(const ClipPtr& clip, float volume) override;
    // Read and converted to the device's format on a thread of its own.
    void preload(const ClipPtr& clip) override;

  private:
    explicit MixerAudio(std::shared_ptr<Library> mix);
    Mix_Chunk* chunk(const ClipPtr& clip);
    int channel_of(int player);

    std::shared_ptr<Library> mix_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, std::future<Mix_Chunk*>> loading_;
    std::map<int, int> channels_;  // player -> reserved channel
    int next_reserved_ = 0;
};

}  // namespace eng::sdl
