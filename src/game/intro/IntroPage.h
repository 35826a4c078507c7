// What every page of the intro story shares: its steps run as timed routines, a tap skips to
// the next step, and a closing step (started only by a tap) waits and moves on.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class IntroManager;

class IntroPage : public eng::Component {
  public:
    using ObjRef = eng::Ref<eng::Object>;

    eng::Ref<IntroManager> introManager;  // pages 1 to 5
    eng::RoutineHandle myAnimationRoutine;
    int curAnimationNum = 0;

    // The number of the last animated step (the closing step is the next number).
    virtual int LastStep() const { return 3; }
    int ClosingStep() const { return LastStep() + 1; }

    void remap_refs(const eng::CloneMap& map) override;

  protected:
    void on_enable() override;
    void update() override;

    // The elements' start state, set at each activation.
    virtual void StartState() = 0;
    // Step routines 1..LastStep(); each settles the previous step first.
    virtual eng::Routine PlayStep(int step) = 0;
    // The skip row: the last step's tweens stopped and its elements in their final state.
    virtual void SettleLastStep() = 0;
    // The page is over: the next page (page 6 fades out instead).
    virtual void Finish();
    // A tap during the closing step or later.
    virtual void FinishNow() { Finish(); }
    virtual eng::Routine Closing();

    void RunStep(int step);
    // Stops the tweens of an element and of its image.
    static void Stop(eng::Object* o);

  private:
    std::uint64_t enabledFrame = 0;
};
