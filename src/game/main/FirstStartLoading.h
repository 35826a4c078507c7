// The first start of an install: fetches the cloud copy of the progress (so a reinstalled game
// goes on where it was), grants the starting coins and then plays the intro story.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "game/common/LoadingObj.h"

class FirstStartLoading : public eng::Behaviour<FirstStartLoading> {
  public:
    static constexpr float pollSeconds = 0.1f;
    static constexpr float signInLimit = 5;
    static constexpr float totalLimit = 30;

    float delayTime = 0;
    eng::Ref<eng::Object> loadingImgSet;
    eng::Ref<LoadingObj> loadingObj;
    eng::RoutineHandle introRoutine;

    eng::Routine FirstStartCheck();
    eng::Routine FirstGameDataLoad();
    void GameDataLoadEnd(bool success);
    void IntroStart();
    eng::Routine introStartRoutine();

    void remap_refs(const eng::CloneMap& map) override {
        map.remap(loadingImgSet);
        map.remap(loadingObj);
    }

  protected:
    void start() override { start_routine(FirstStartCheck()); }

  private:
    void GrantStartCoins();
};

namespace eng {
class Prefs;
class World;
}  // namespace eng
namespace tessera {
// For a stage opened directly on a fresh install: the first start's values (the starting coins,
// "FirstStart" 1) at once; false, with nothing stored, past the first start.
bool GrantFirstStartValues(eng::Prefs& prefs);
// The main screen's first-start panel with its loading screen, laid over `canvas`, hidden: the
// sequence starts when the main screen first shows it.
FirstStartLoading& BuildFirstStartPanel(eng::World& world, eng::Object& canvas);
}  // namespace tessera
