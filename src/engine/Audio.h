// Sound: clips, the players that play them, and the device behind them (SDL2_mixer or silent).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace eng {

// A sound file known by name; the device loads it on first use.
struct AudioClip {
    std::string name;
    std::string path;
};
using ClipPtr = std::shared_ptr<const AudioClip>;

// What plays sound. The silent device keeps a record of what it was asked to play.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // Music: one looping (or not) track per player id.
    virtual void play(int player, const ClipPtr& clip, bool loop, float volume) = 0;
    virtual void set_volume(int player, float volume) = 0;
    virtual void stop(int player) = 0;
    // Effects overlap: each call is a new voice.
    virtual void play_one_shot(const ClipPtr& clip, float volume) = 0;
    // Starts reading a clip that will be played soon, so that its first play does not wait for
    // the whole file.
    virtual void preload(const ClipPtr&) {}
    // Once a frame, before the game's: music asked for while its file was still being read
    // starts here once it is read.
    virtual void frame() {}
};

class SilentAudio : public AudioDevice {
  public:
    struct Event {
        std::string clip;
        float volume;
        bool music;
    };
    void play(int, const ClipPtr& clip, bool, float volume) override {
        events.push_back({clip ? clip->name : "", volume, true});
    }
    void set_volume(int, float) override {}
    void stop(int) override {}
    void play_one_shot(const ClipPtr& clip, float volume) override {
        events.push_back({clip ? clip->name : "", volume, false});
    }
    std::vector<Event> events;
};

// A sound player on an object, like a speaker: one current clip, a volume, a loop switch.
class AudioSource : public Behaviour<AudioSource> {
  public:
    ClipPtr clip;
    bool loop = false;

    float volume() const { return volume_; }
    void set_volume(float v);
    void play();
    void stop();
    void play_one_shot(const ClipPtr& clip, float volume_scale = 1);
    bool is_playing() const { return playing_; }

  protected:
    void on_destroy() override;

  private:
    int id() const;
    float volume_ = 1;
    bool playing_ = false;
    mutable int id_ = 0;
};

}  // namespace eng
