/*
 * Plays the part of an ad network with a timer and a screen of our own. LoadAd starts a routine on
 * the host, which reports through `handlers`; Show then spends the loaded ad and passes the
 * screen's events on. The client must outlive the screen it opens, whose callbacks hold `this`.
 */
#include "game/services/StandInAdClient.h"

#include "engine/Component.h"
#include "engine/World.h"
#include "game/services/RewardVideoScreen.h"

std::optional<AdsMode> AdsModeFromName(const std::string& name) {
    if (name == "ok") {
        return AdsMode::Ok;
    }
    if (name == "fail") {
        return AdsMode::Fail;
    }
    if (name == "none") {
        return AdsMode::None;
    }
    return std::nullopt;
}

const char* AdsModeName(AdsMode mode) {
    switch (mode) {
        case AdsMode::Ok:
            return "ok";
        case AdsMode::Fail:
            return "fail";
        case AdsMode::None:
            return "none";
    }
    return "ok";
}

// A new load drops the ad already loaded and stops a load still running, so the earlier one
// reports nothing.
void StandInAdClient::LoadAd(const AdRequest&, const std::string&) {
    ++loadsRequested_;
    loaded_ = false;
    if (host_->is_running(loadRoutine_)) {
        host_->stop_routine(loadRoutine_);
    }
    loading_ = true;
    loadRoutine_ = host_->start_routine(LoadRoutine(this, host_->life_token()));
}

eng::Routine StandInAdClient::LoadRoutine(StandInAdClient* self, eng::LifePtr hostLife) {
    if (self->mode_ == AdsMode::None) {
        co_return;  // the network never answers: loading for ever
    }
    co_await eng::WaitSeconds{loadSeconds, true};
    if (!hostLife->alive) {
        co_return;
    }
    // The flags change before the handler runs, so it sees the new state.
    self->loading_ = false;
    if (self->mode_ == AdsMode::Ok) {
        self->loaded_ = true;
        Fire(self->handlers.loaded);
    } else {
        Fire(self->handlers.failedToLoad);
    }
}

bool StandInAdClient::Showing() const {
    return screen_.get() != nullptr;
}

void StandInAdClient::Show() {
    if (!loaded_ || Showing()) {
        return;
    }
    loaded_ = false;
    Fire(handlers.opening);
    RewardVideoScreen& screen = OpenRewardVideo(host_->world());
    screen_ = &screen;
    screen.onStarted = [this] { Fire(handlers.started); };
    screen.onRewarded = [this] { Fire(handlers.rewarded); };
    screen.onClosed = [this] {
        // Cleared first, so that Showing() is already false inside the closed handler.
        screen_ = nullptr;
        Fire(handlers.closed);
    };
}
