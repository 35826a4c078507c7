#include "engine/sdl/MixerAudio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace eng::sdl {

namespace {
constexpr int reserved_channels = 4;  // music players
constexpr int total_channels = 24;
constexpr int effect_group = 1;  // the channels effects take turns on
int mixer_volume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}
}  // namespace

// The mixer's functions we call, found in its library once it is loaded.
struct MixerAudio::Library {
    void* handle = nullptr;
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_ReserveChannels) ReserveChannels = nullptr;
    decltype(&::Mix_GroupChannels) GroupChannels = nullptr;
    decltype(&::Mix_GroupAvailable) GroupAvailable = nullptr;
    decltype(&::Mix_GroupOldest) GroupOldest = nullptr;
    decltype(&::Mix_LoadWAV) LoadWAV = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&::Mix_FadeInChannel) FadeInChannel = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;

    Library() = default;
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    ~Library() {
        if (handle != nullptr) {
            SDL_UnloadObject(handle);
        }
    }

    // The loaded library, or null with `error` set.
    static std::shared_ptr<Library> load(std::string& error) {
        auto lib = std::make_shared<Library>();
#ifdef __EMSCRIPTEN__
        // The web build links the mixer in: there is no library to load.
        (void)error;
        lib->OpenAudio = &::Mix_OpenAudio;
        lib->CloseAudio = &::Mix_CloseAudio;
        lib->AllocateChannels = &::Mix_AllocateChannels;
        lib->ReserveChannels = &::Mix_ReserveChannels;
        lib->GroupChannels = &::Mix_GroupChannels;
        lib->GroupAvailable = &::Mix_GroupAvailable;
        lib->GroupOldest = &::Mix_GroupOldest;
        lib->LoadWAV = &::Mix_LoadWAV;
        lib->FreeChunk = &::Mix_FreeChunk;
        lib->Volume = &::Mix_Volume;
        lib->PlayChannel = &::Mix_PlayChannel;
        lib->FadeInChannel = &::Mix_FadeInChannel;
        lib->HaltChannel = &::Mix_HaltChannel;
        return lib;
#else
        lib->handle = SDL_LoadObject(TESSERA_MIXER_LIBRARY);
        if (lib->handle == nullptr) {
            error = std::string("no sound mixer: ") + SDL_GetError();
            return nullptr;
        }
        const auto find = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)> >(
                SDL_LoadFunction(lib->handle, name));
            return fn != nullptr;
        };
        const bool all =
            find(lib->OpenAudio, "Mix_OpenAudio") && find(lib->CloseAudio, "Mix_CloseAudio") &&
            find(lib->AllocateChannels, "Mix_AllocateChannels") &&
            find(lib->ReserveChannels, "Mix_ReserveChannels") &&
            find(lib->GroupChannels, "Mix_GroupChannels") &&
            find(lib->GroupAvailable, "Mix_GroupAvailable") &&
            find(lib->GroupOldest, "Mix_GroupOldest") && find(lib->LoadWAV, "Mix_LoadWAV") &&
            find(lib->FreeChunk, "Mix_FreeChunk") && find(lib->Volume, "Mix_Volume") &&
            find(lib->PlayChannel, "Mix_PlayChannel") &&
            find(lib->FadeInChannel, "Mix_FadeInChannel") &&
            find(lib->HaltChannel, "Mix_HaltChannel");
        if (!all) {
            error = std::string("sound mixer too old: ") + SDL_GetError();
            return nullptr;
        }
        return lib;
#endif
    }
};

namespace {

// The mixer converts a file into a buffer sized for the conversion's worst case (eight times the
// file for 22 kHz music played at 44 kHz) and keeps it whole: this gives back the unused end.
Mix_Chunk* Fitted(Mix_Chunk* chunk) {
    if (chunk != nullptr && chunk->allocated != 0 && chunk->abuf != nullptr && chunk->alen > 0) {
        if (void* fitted = SDL_realloc(chunk->abuf, chunk->alen)) {
            chunk->abuf = static_cast<Uint8*>(fitted);
        }
    }
    return chunk;
}

}  // namespace

std::future<MixerAudio::Loaded> MixerAudio::load_library() {
#ifdef __EMSCRIPTEN__
    constexpr auto policy = std::launch::deferred;  // no threads on the web
#else
    constexpr auto policy = std::launch::async;
#endif
    return std::async(policy, [] {
        Loaded loaded;
        loaded.library = Library::load(loaded.error);
        return loaded;
    });
}

std::unique_ptr<MixerAudio> MixerAudio::open(std::future<Loaded> library, std::string* error) {
    Loaded loaded = library.get();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error)
            *error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    // The subsystem stays on every failure below: shutting it down after a failed open waits
    // about 100 ms for SDL's device-watch thread, and SDL_Quit at exit takes it down anyway.
    std::shared_ptr<Library> mix = std::move(loaded.library);
    if (!mix) {
        if (error)
            *error = loaded.error;
        return nullptr;
    }
    // No Mix_Init: the game plays WAV files only, which need none of the optional decoders.
    if (mix->OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error)
            *error = std::string("no audio device: ") + SDL_GetError();
        return nullptr;
    }
    mix->AllocateChannels(total_channels);
    mix->ReserveChannels(reserved_channels);
    mix->GroupChannels(reserved_channels, total_channels - 1, effect_group);
    return std::unique_ptr<MixerAudio>(new MixerAudio(std::move(mix)));
}

MixerAudio::MixerAudio(std::shared_ptr<Library> mix)
    : mix_(std::move(mix)),
      reader_([load = mix_->LoadWAV](const char* file) { return Fitted(load(file)); }) {}

MixerAudio::~MixerAudio() {
    mix_->HaltChannel(-1);
    for (Mix_Chunk* c : reader_.finish()) {
        mix_->FreeChunk(c);
    }
    for (auto& [name, c] : chunks_) {
        mix_->FreeChunk(c);
    }
    mix_->CloseAudio();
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
    if (reader_.has(clip->path)) {
        Mix_Chunk* c = reader_.take(clip->path);
        if (c == nullptr) {
            SDL_Log("cannot load sound %s", clip->path.c_str());
        }
        return chunks_[clip->path] = c;
    }
    Mix_Chunk* c = Fitted(mix_->LoadWAV(clip->path.c_str()));
    if (c == nullptr) {
        SDL_Log("cannot load sound %s: %s", clip->path.c_str(), SDL_GetError());
    }
    chunks_[clip->path] = c;
    return c;
}

void MixerAudio::preload(const ClipPtr& clip) {
#ifdef __EMSCRIPTEN__
    (void)clip;  // the web build runs without threads: a sound is read when it is first played
#else
    if (!clip || clip->path.empty() || chunks_.count(clip->path) != 0) {
        return;
    }
    // Reading a file and converting it touch nothing the mixer's own thread uses.
    reader_.add(clip->path);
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

bool MixerAudio::still_loading(const ClipPtr& clip) {
    return clip && reader_.has(clip->path) && !reader_.ready(clip->path);
}

void MixerAudio::start(int player, Mix_Chunk* c, bool loop, float volume) {
    const int ch = channel_of(player);
    mix_->HaltChannel(ch);
    if (c != nullptr) {
        mix_->Volume(ch, mixer_volume(volume));
        // A short fade-in: a looped track starts inside its own tail and would click.
        mix_->FadeInChannel(ch, c, loop ? -1 : 0, 20);
    }
}

void MixerAudio::play(int player, const ClipPtr& clip, bool loop, float volume) {
    // A whole track takes a while to read: the first scene comes up meanwhile, in silence.
    if (still_loading(clip)) {
        mix_->HaltChannel(channel_of(player));
        waiting_[player] = {clip, loop, volume};
        return;
    }
    waiting_.erase(player);
    start(player, chunk(clip), loop, volume);
}

void MixerAudio::frame() {
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (still_loading(it->second.clip)) {
            ++it;
            continue;
        }
        const Waiting w = it->second;
        const int player = it->first;
        it = waiting_.erase(it);
        start(player, chunk(w.clip), w.loop, w.volume);
    }
}

void MixerAudio::set_volume(int player, float volume) {
    if (auto it = waiting_.find(player); it != waiting_.end()) {
        it->second.volume = volume;
    }
    mix_->Volume(channel_of(player), mixer_volume(volume));
}

void MixerAudio::stop(int player) {
    waiting_.erase(player);
    mix_->HaltChannel(channel_of(player));
}

void MixerAudio::play_one_shot(const ClipPtr& clip, float volume) {
    Mix_Chunk* c = chunk(clip);
    if (c == nullptr) {
        return;
    }
    // The channel's volume is set before it starts: set after, the first samples of the effect
    // would play at whatever volume the channel's last effect had.
    int ch = mix_->GroupAvailable(effect_group);
    if (ch < 0) {
        ch = mix_->GroupOldest(effect_group);
    }
    if (ch < 0) {
        return;
    }
    mix_->Volume(ch, mixer_volume(volume));
    mix_->PlayChannel(ch, c, 0);
}

}  // namespace eng::sdl
