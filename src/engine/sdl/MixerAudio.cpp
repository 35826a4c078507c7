#include "engine/sdl/MixerAudio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace eng::sdl {

namespace {
constexpr int reserved_channels = 4;  // music players
constexpr int total_channels = 24;
constexpr int effect_group = 1;  // the channels effects take turns on
int mixer_volume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error)
            *error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error)
            *error = std::string("no audio device: ") + Mix_GetError();
        // The subsystem stays: shutting it down after a failed open waits about 100 ms for
        // SDL's device-watch thread, and SDL_Quit at exit takes it down anyway.
        return nullptr;
    }
    Mix_AllocateChannels(total_channels);
    Mix_ReserveChannels(reserved_channels);
    Mix_GroupChannels(reserved_channels, total_channels - 1, effect_group);
    return std::unique_ptr<MixerAudio>(new MixerAudio());
}

MixerAudio::~MixerAudio() {
    for (auto& [path, loading] : loading_) {
        chunks_[path] = loading.get();
    }
    Mix_HaltChannel(-1);
    for (auto& [name, c] : chunks_) {
        Mix_FreeChunk(c);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::chunk(const ClipPtr& clip) {
    if (!clip) {
        return nullptr;
    }
    auto it = chunks_.find(clip->path);
    if (it != chunks_.end()) {
        return it->second;
    }
    if (auto loading = loading_.find(clip->path); loading != loading_.end()) {
        Mix_Chunk* c = loading->second.get();
        loading_.erase(loading);
        if (c == nullptr) {
            SDL_Log("cannot load sound %s", clip->path.c_str());
        }
        return chunks_[clip->path] = c;
    }
    Mix_Chunk* c = Mix_LoadWAV(clip->path.c_str());
    if (c == nullptr) {
        SDL_Log("cannot load sound %s: %s", clip->path.c_str(), Mix_GetError());
    }
    chunks_[clip->path] = c;
    return c;
}

void MixerAudio::preload(const ClipPtr& clip) {
#ifdef __EMSCRIPTEN__
    (void)clip;  // the web build runs without threads: a sound is read when it is first played
#else
    if (!clip || clip->path.empty() || chunks_.count(clip->path) != 0 ||
        loading_.count(clip->path) != 0) {
        return;
    }
    // Reading a file and converting it touch nothing the mixer's own thread uses.
    loading_.emplace(clip->path, std::async(std::launch::async, [path = clip->path] {
                         return Mix_LoadWAV(path.c_str());
                     }));
#endif
}

int MixerAudio::channel_of(int player) {
    auto it = channels_.find(player);
    if (it != channels_.end()) {
        return it->second;
    }
    const int ch = next_reserved_ % reserved_channels;
    ++next_reserved_;
    channels_[player] = ch;
    return ch;
}

void MixerAudio::play(int player, const ClipPtr& clip, bool loop, float volume) {
    Mix_Chunk* c = chunk(clip);
    const int ch = channel_of(player);
    Mix_HaltChannel(ch);
    if (c != nullptr) {
        Mix_Volume(ch, mixer_volume(volume));
        // A short fade-in: a looped track starts inside its own tail and would click.
        Mix_FadeInChannel(ch, c, loop ? -1 : 0, 20);
    }
}

void MixerAudio::set_volume(int player, float volume) {
    Mix_Volume(channel_of(player), mixer_volume(volume));
}

void MixerAudio::stop(int player) {
    Mix_HaltChannel(channel_of(player));
}

void MixerAudio::play_one_shot(const ClipPtr& clip, float volume) {
    Mix_Chunk* c = chunk(clip);
    if (c == nullptr) {
        return;
    }
    // The channel's volume is set before it starts: set after, the first samples of the effect
    // would play at whatever volume the channel's last effect had.
    int ch = Mix_GroupAvailable(effect_group);
    if (ch < 0) {
        ch = Mix_GroupOldest(effect_group);
    }
    if (ch < 0) {
        return;
    }
    Mix_Volume(ch, mixer_volume(volume));
    Mix_PlayChannel(ch, c, 0);
}

}  // namespace eng::sdl
