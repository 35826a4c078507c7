/*
 * Forwards a source's calls to the world's audio device under a player id, given at first use, and
 * remembers the volume and whether a track was started.
 */
#include "engine/Audio.h"

#include "engine/World.h"

namespace eng {

int AudioSource::id() const {
    static int next = 1;
    if (id_ == 0) {
        id_ = next++;
    }
    return id_;
}

void AudioSource::set_volume(float v) {
    volume_ = v;
    if (playing_) {
        world().audio().set_volume(id(), v);
    }
}

void AudioSource::play() {
    playing_ = clip != nullptr;
    if (clip) {
        world().audio().play(id(), clip, loop, volume_);
    }
}

void AudioSource::stop() {
    playing_ = false;
    world().audio().stop(id());
}

void AudioSource::play_one_shot(const ClipPtr& c, float volume_scale) {
    if (c) {
        world().audio().play_one_shot(c, volume_ * volume_scale);
    }
}

// Only a loop is stopped with its owner, as it would otherwise never end; a track that plays once
// may finish.
void AudioSource::on_destroy() {
    if (playing_ && loop) {
        world().audio().stop(id());
    }
}

}  // namespace eng
