// One tween or sequence as the tween manager stores it, and the pure value math of every kind
// of tween. Game code never touches these records; it holds TweenHandles.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/TweenText.h"

namespace eng {

enum class LoopType : std::uint8_t {
    Restart,      // every loop plays from the start again
    Yoyo,         // odd loops play backwards
    Incremental,  // every loop adds the whole change again
};

enum class RotateMode : std::uint8_t {
    Shortest,  // the smaller angle: 350 to 10 turns 20 degrees through 360
    Full,      // the whole difference: 0 to 360 is one full turn
};

// Up to four float channels: the common form of float, Vec2, Vec3 and Color values.
using Channels = std::array<float, 4>;

template <class T>
struct TweenAccessor {
    std::function<T()> get;
    std::function<void(T)> set;
};
using TextSetter = std::function<void(const std::string&)>;

// What a tween reads its start from and writes its value to.
using TweenProperty = std::variant<std::monostate, TweenAccessor<float>, TweenAccessor<Vec2>,
                                   TweenAccessor<Vec3>, TweenAccessor<Color>, TextSetter>;

// Whether the thing a tween writes to still exists: an engine life token or any weak pointer.
using TweenLife =
    std::variant<std::monostate, std::shared_ptr<const LifeToken>, std::weak_ptr<const void>>;

inline bool life_ended(const TweenLife& life) {
    if (const auto* token = std::get_if<std::shared_ptr<const LifeToken>>(&life)) {
        return !*token || !(*token)->alive;
    }
    if (const auto* weak = std::get_if<std::weak_ptr<const void>>(&life)) {
        return weak->expired();
    }
    return false;
}

enum class TweenKind : std::uint8_t { Value, Rotate, Punch, Shake, Jump, Text, Sequence };
enum class TweenState : std::uint8_t { Free, Waiting, Running, Dead };

struct TweenCallbacks {
    std::function<void()> start, update, complete;
};

// One step of a sequence, placed on its timeline when the sequence starts.
struct SequenceEntry {
    enum class Placement : std::uint8_t { Append, Join, Insert, Interval, Callback };
    Placement placement = Placement::Append;
    std::uint32_t index = 0;  // the child tween's slot
    std::uint32_t generation = 0;
    float time = 0;  // the insert time, or the interval's length
    std::function<void()> callback;
    float start = 0;    // on the timeline
    float span = 0;     // delay plus all loops of the child
    bool done = false;  // finished in the current pass
};

struct SequenceTimeline {
    std::vector<SequenceEntry> entries;
    float duration = 0;
};

struct TypingState {
    TypedText text;
    std::string shown;
    int shown_count = -1;
};

// Rarely needed state, allocated only by the kinds that use it.
using TweenExtra = std::variant<std::vector<Channels>, TypingState, SequenceTimeline>;

inline constexpr std::uint32_t no_owner = 0xFFFFFFFFu;

struct Tween {
    float duration = 0;
    float delay = 0;
    float waited = 0;  // delay seconds counted so far
    float local = 0;   // seconds into the current loop
    float overshoot = default_overshoot;
    float param_a = 0;       // punch: vibrato; shake: vibrato; jump: height
    float param_b = 0;       // punch: elasticity; shake: randomness; jump: count
    std::int32_t loops = 1;  // < 0: endless
    std::int32_t loop = 0;
    std::uint32_t generation = 1;
    std::uint32_t owner = no_owner;  // the sequence that drives this tween
    TweenKind kind = TweenKind::Value;
    TweenState state = TweenState::Free;
    Ease ease = default_ease;
    LoopType loop_type = LoopType::Restart;
    RotateMode rotate_mode = RotateMode::Shortest;
    std::uint8_t dims = 1;  // channels in use
    bool relative = false;
    bool from_mode = false;
    bool unscaled = false;
    bool ambient = false;  // a decoration's: stands still while the world rests
    bool fade_out = true;
    Channels from{};
    Channels to{};  // before the start: the end (or amount) the caller gave
    Channels change{};
    TweenProperty property;
    const void* target = nullptr;
    TweenLife life;
    // In place: a decoration that starts a new tween as each one ends allocates nothing for it.
    TweenCallbacks callbacks;
    std::unique_ptr<TweenExtra> extra;

    bool alive() const { return state == TweenState::Waiting || state == TweenState::Running; }
    int loops_in_sequence() const { return loops > 0 ? loops : 1; }
    float span() const { return delay + duration * static_cast<float>(loops_in_sequence()); }
};

// --- value math --------------------------------------------------------------------------

inline Channels to_channels(float v) {
    return {v, 0, 0, 0};
}
inline Channels to_channels(Vec2 v) {
    return {v.x, v.y, 0, 0};
}
inline Channels to_channels(Vec3 v) {
    return {v.x, v.y, v.z, 0};
}
inline Channels to_channels(Color v) {
    return {v.r, v.g, v.b, v.a};
}

template <class T>
T from_channels(const Channels& c) {
    if constexpr (std::is_same_v<T, float>) {
        return c[0];
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return {c[0], c[1]};
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return {c[0], c[1], c[2]};
    } else {
        return {c[0], c[1], c[2], c[3]};
    }
}

// Oscillations of a punch or shake: vibrato counts them per second of the tween.
int vibrations(float vibrato, float duration);

// A punch's offset as a fraction of its amount at eased progress e: swings of decaying size
// around the start; elasticity 0..1 scales the swings back past the start.
float punch_wave(float e, int count, float elasticity);

// Height of a jump as a fraction of the jump height at eased progress e: `count` equal arcs.
float jump_arc(float e, int count);

// The difference from `from` to `to` within (-180, 180].
float shortest_turn(float from, float to);

// The offsets a shake passes through, evenly spaced in time, starting and ending at zero.
// Each step turns 180 degrees plus a random angle within +-randomness, so randomness 0 shakes
// back and forth along one line.
std::vector<Channels> shake_path(std::mt19937& random, const Channels& strength, int dims,
                                 int count, float randomness, bool fade_out);

// The value of a started value, rotation, punch, shake or jump tween in loop `loop` at eased
// progress e.
Channels sample(const Tween& t, int loop, float e);

// The value a tween rests at after loop `last_loop` ends: exactly its target for a forward end.
Channels final_value(const Tween& t, int last_loop);

}  // namespace eng
