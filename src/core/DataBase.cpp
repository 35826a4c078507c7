/*
 * Sets the input and platform options at once, then waits a frame before it initializes GPGSMng,
 * logs in and loads the reward ad, in that order and only if the service exists.
 */
#include "core/DataBase.h"

#include "engine/World.h"
#include "services/GPGSMng.h"

eng::Routine DataBase::Start() {
    eng::World& w = world();
    rewardAdObjShowTime = w.random().range_int(30, 119);
    w.events().multi_touch = false;
    w.platform().never_sleep = true;
    w.platform().vsync = false;
    w.platform().target_frame_rate = 60;
    co_await eng::next_frame();
    if (GPGSMng* gpgs = GPGSMng::GetInstance()) {
        gpgs->InitializeGPGS();
        gpgs->LoginGPGS();
        gpgs->LoadRewardAd();
    }
}
