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
#include "engine/sdl/SoundReader.h"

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
    // Read and converted to the device's format on the sound reader's thread.
    void preload(const ClipPtr& clip) override;
    void frame() override;

  private:
    explicit MixerAudio(std::shared_ptr<Library> mix);
    Mix_Chunk* chunk(const ClipPtr& clip);
    bool still_loading(const ClipPtr& clip);
    void start(int player, Mix_Chunk* c, bool loop, float volume);
    int channel_of(int player);

    // Music asked for while its file is still being read: the game does not wait for it.
    struct Waiting {
        ClipPtr clip;
        bool loop = false;
        float volume = 1;
    };
    std::map<int, Waiting> waiting_;  // by player

    std::shared_ptr<Library> mix_;
    std::map<std::string, Mix_Chunk*> chunks_;
    SoundReader reader_;
    std::map<int, int> channels_;  // player -> reserved channel
    int next_reserved_ = 0;
};

}  // namespace eng::sdl
