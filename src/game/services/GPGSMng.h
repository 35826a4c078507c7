// The single door between the game and its online services: sign-in, achievements and the
// totals screen, the cloud copy of the progress, and the rewarded videos. On the desktop the
// services are our own clients: a cloud folder (see CloudFolderClient) and a stand-in ad client.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Texture.h"
#include "game/common/Singleton.h"
#include "game/services/CloudFolderClient.h"
#include "game/services/StandInAdClient.h"

using CallBack = std::function<void()>;
using DataLoadFunc = std::function<void(bool)>;

// What the program tells the services: where the cloud folder is and how the ads answer.
class DataBase;

struct ServicesConfig {
    std::filesystem::path cloudDir;  // empty: DefaultCloudFolder()
    AdsMode ads = AdsMode::Ok;
};
// $XDG_DATA_HOME/tessera/cloud, or ~/.local/share/tessera/cloud.
std::filesystem::path DefaultCloudFolder();

class GPGSMng : public Singleton<GPGSMng> {
  public:
    static constexpr const char* savedGameName = "GameDB";
    // "My pictures" beside it: the shelf's keys and codes, so that a fresh install that reads
    // the progress record also has the stages its shelf keys point at.
    static constexpr const char* shelfGameName = "MyPictures";

    ServicesConfig config;
    bool configured = false;  // the program has set `config`

    StandInAdClient* rewardBasedVideo = nullptr;
    bool rewardBasedVideoLoad = false;
    bool rewardBasedEventHandlersSet = false;
    bool isShowRewardAd = false;
    CallBack RewardFunc, CancelFunc;
    eng::RoutineHandle rewardResetRoutine;
    bool isTestMode = false;
    std::string testDeviceCode;
    std::string and_rewardVideoAdCode = "tessera-android-reward";
    std::string ios_rewardVideoAdCode = "tessera-ios-reward";
    // The stand-in's unit on the desktop, where the other two platforms' ids do not apply.
    std::string desktop_rewardVideoAdCode = "tessera-desktop-stand-in";
    bool bLogin = false;
    std::string saveData;
    DataLoadFunc dataLoadFunc;

    // --- sign-in and profile ----------------------------------------------------------------
    void InitializeGPGS();
    void LoginGPGS();
    void LoginCallBackGPGS(bool result) { bLogin = result; }
    bool CheckLogin() const;
    void LogoutGPGS();
    std::optional<std::string> GetNameGPGS() const;
    eng::SpritePtr GetImageGPGS() const;

    // --- achievements and the totals screen -------------------------------------------------
    void PostAchievement(const std::string& key);
    void ShowAchievementPanel();
    void ShowLeaderBoard();

    // --- cloud copy of the progress ---------------------------------------------------------
    void SaveToCloud();
    bool LoadFromCloud();

    // --- rewarded videos --------------------------------------------------------------------
    void LoadRewardAd();
    bool GetRewardVideoReady();
    void ShowRewardBasedVideo();
    void RewardReset();

    // For dumps and the services' screens.
    CloudFolderClient* GameServices() const { return gameServices.get(); }
    StandInAdClient* AdClient() const { return adClient.get(); }
    bool cloudReadRunning() const { return is_running(cloudReadRoutine); }

  protected:
    void start() override { start_routine(Start()); }

  private:
    eng::Routine Start();
    eng::Routine RewardResetFunc();
    eng::Routine CloudRead();
    void SaveShelfToCloud(DataBase& db, const CloudFolderClient::Metadata& meta);
    void ReadShelfFromCloud(DataBase& db);
    bool VideoReady() const;
    std::string RewardUnitId() const;

    std::shared_ptr<CloudFolderClient> gameServices;  // shared: components are copyable
    std::shared_ptr<StandInAdClient> adClient;
    eng::RoutineHandle cloudReadRoutine;
};
