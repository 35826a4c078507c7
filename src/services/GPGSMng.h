// The facade over the online game services (sign-in, achievements, cloud copy) and the rewarded
// videos. On the desktop no service client exists yet: every call answers as a signed-out player
// without network services would see it.
#pragma once

#include <functional>
#include <string>

#include "core/Singleton.h"

using CallBack = std::function<void()>;
using DataLoadFunc = std::function<void(bool)>;

class GPGSMng : public Singleton<GPGSMng> {
  public:
    bool bLogin = false;
    std::string saveData;
    DataLoadFunc dataLoadFunc;
    CallBack RewardFunc, CancelFunc;

    void InitializeGPGS();
    void LoginGPGS();
    bool CheckLogin() const { return bLogin; }
    void LogoutGPGS();
    void PostAchievement(const std::string& key);
    void ShowAchievementPanel();
    void ShowLeaderBoard();
    void SaveToCloud();
    bool LoadFromCloud();
    void LoadRewardAd();
    bool GetRewardVideoReady() const { return false; }
    void ShowRewardBasedVideo();
};
