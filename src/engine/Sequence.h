// A timeline of tweens and actions played as one tween: steps one after another (append), at
// the same time (join) or at a given time (insert), with pauses and callbacks between them.
#pragma once

#include <functional>

#include "engine/TweenHandle.h"

namespace eng {

// Children are placed when the sequence starts, so their own options may be set until then.
// A child's delay and loops count as part of its place on the timeline (endless loops play
// once); its own clock choice is replaced by the sequence's. A child reads its start value when
// the timeline first reaches it. Restart and Yoyo loops replay the whole timeline (Incremental
// plays as Restart); on a yoyo's backward pass children only have their values set back, no
// callbacks run. The sequence's easing bends its timeline and is linear unless set.
// A sequence belongs to its own target and to each child's: kill_target of any of them, or a
// child's ended life token, stops the whole sequence. Sequences do not nest.
class Sequence : public TweenOptions<Sequence> {
  public:
    Sequence() = default;

    // At the end of everything placed so far.
    Sequence& append(TweenHandle tween);
    // At the same time as the step appended or inserted last.
    Sequence& join(TweenHandle tween);
    // At `time` seconds from the sequence's start.
    Sequence& insert(float time, TweenHandle tween);
    // A pause at the end.
    Sequence& append_interval(float seconds);
    // An action at the end of everything placed so far.
    Sequence& append_callback(std::function<void()> fn);

  private:
    Sequence(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : TweenOptions(manager, index, generation) {}
    Sequence& add(SequenceEntry::Placement placement, float time, TweenHandle tween,
                  std::function<void()> fn);
    friend class TweenManager;
};

}  // namespace eng
