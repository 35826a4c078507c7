// The ad client of the desktop, a stand-in: no advertising network is reached. A "video" is our
// own short full-screen piece; watching it to the end earns the reward, closing it early
// cancels. `--ads ok|fail|none` makes a load succeed, fail or never answer.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace eng {
class Component;
class Object;
}  // namespace eng
class RewardVideoScreen;

enum class AdsMode { Ok, Fail, None };
// "ok", "fail" or "none"; none when the word is another.
std::optional<AdsMode> AdsModeFromName(const std::string& name);
const char* AdsModeName(AdsMode mode);

struct AdRequest {
    std::vector<std::string> testDevices;
};

class StandInAdClient {
  public:
    // The six rewarded-video events, called on the main thread.
    struct Handlers {
        std::function<void()> loaded, failedToLoad, opening, started, rewarded, closed;
    };
    static constexpr float loadSeconds = 0.5f;

    // Routines of the client run on `host` (the services controller, which outlives scenes).
    StandInAdClient(eng::Component& host, AdsMode mode) : host_(&host), mode_(mode) {}
    StandInAdClient(const StandInAdClient&) = delete;
    StandInAdClient& operator=(const StandInAdClient&) = delete;

    Handlers handlers;

    void LoadAd(const AdRequest& request, const std::string& unitId);
    bool IsLoaded() const { return loaded_; }
    // Shows the loaded video over the current scene; nothing without one.
    void Show();

    AdsMode Mode() const { return mode_; }
    bool Loading() const { return loading_; }
    bool Showing() const;
    RewardVideoScreen* Screen() const { return screen_.get(); }
    int LoadsRequested() const { return loadsRequested_; }

  private:
    static eng::Routine LoadRoutine(StandInAdClient* self, eng::LifePtr hostLife);
    static void Fire(const std::function<void()>& f) {
        if (f) {
            f();
        }
    }

    eng::Component* host_;
    AdsMode mode_;
    bool loading_ = false;
    bool loaded_ = false;
    int loadsRequested_ = 0;
    eng::RoutineHandle loadRoutine_;
    eng::Ref<RewardVideoScreen> screen_;
};
