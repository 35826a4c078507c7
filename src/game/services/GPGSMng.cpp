/*
 * Connects the game to sign-in, achievements, the cloud copy and rewarded videos. Start waits a
 * frame, creates the clients, signs in and requests the first video; the cloud and achievement
 * calls then do nothing useful unless CheckLogin holds. Saving merges the copies handed over from
 * a settled conflict before serialising, while loading runs as a routine that reports through
 * dataLoadFunc. Videos go round a cycle of load, show, close and delayed reload, with the handlers
 * keeping the flags that VideoReady and the closing step read.
 */
#include "game/services/GPGSMng.h"

#include "logic/PrefKeys.h"

#include <algorithm>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "art/ServicesArt.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/GameArt.h"
#include "game/common/StorePrefs.h"
#include "game/services/AchievementScreen.h"
#include "logic/CloudRecord.h"
#include "logic/Shelf.h"

namespace {

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// strftime returns 0 when the text does not fit the buffer, which gives an empty string here.
std::string LocalText(const char* format) {
    const std::tm local = LocalNow();
    char buf[128];
    const std::size_t n = std::strftime(buf, sizeof buf, format, &local);
    return std::string(buf, n);
}

// Seconds since the epoch on the local clock: the time of day plus the whole days before it.
// A plain time of day would make a save from late yesterday beat one from this morning.
long long PlayedTime() {
    const std::tm local = LocalNow();
    // tm_gmtoff counts seconds east of UTC, so a machine at UTC+2 adds 7200.
    return static_cast<long long>(std::time(nullptr)) + local.tm_gmtoff;
}

// Why the store could not take the record in, or nothing: a store grown past what its file
// may hold would be set aside at every start. The estimate counts each entry as the store
// writes it.
std::string StoreRefusal(const eng::Prefs& store, const std::string& record) {
    constexpr std::uintmax_t kPerEntry = 16;
    std::uintmax_t bytes = 64;
    for (const auto& [key, value] : store.all()) {
        bytes += key.size() + kPerEntry;
    }
    // Each '|' in the record counts as one entry. A store with a single 10-byte key starts at 64 +
    // 10 + 16 = 90; a 100-byte record with 5 separators adds 100 + 80, for an estimate of 270
    // bytes.
    const auto entries = static_cast<std::uintmax_t>(std::count(record.begin(), record.end(), '|'));
    bytes += record.size() + entries * kPerEntry;
    if (bytes <= eng::Prefs::max_file_size) {
        return {};
    }
    // The shift by 20 gives whole mebibytes, rounded down.
    return "the cloud record would grow the preference store to some " +
           std::to_string(bytes >> 20) + " MB, more than its file may hold; it was not taken in";
}

}  // namespace

std::filesystem::path DefaultCloudFolder() {
    // A relative XDG_DATA_HOME is ignored, as is an unset or empty one. Without HOME the path
    // starts at the current directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return std::filesystem::path(xdg) / "tessera" / "cloud";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : ".") / ".local" / "share" / "tessera" /
           "cloud";
}

// The services start a frame after the long-lived controllers, once the catalogs are read: the
// controllers' container is built with the first scene, and the program's settings reach this
// controller before that second frame.
eng::Routine GPGSMng::Start() {
    co_await eng::next_frame();
    InitializeGPGS();
    LoginGPGS();
    LoadRewardAd();
}

void GPGSMng::InitializeGPGS() {
    bLogin = false;
    gameServices = std::make_shared<CloudFolderClient>(
        config.cloudDir.empty() ? DefaultCloudFolder() : config.cloudDir);
    // An existing ad client is kept, because rewardBasedVideo points into it and its handlers are
    // installed only once.
    if (!adClient) {
        adClient = std::make_shared<StandInAdClient>(*this, config.ads);
    }
}

void GPGSMng::LoginGPGS() {
    if (!gameServices || gameServices->IsAuthenticated()) {
        return;
    }
    std::string error;
    const bool ok = gameServices->Authenticate(&error);
    if (!ok) {
        eng::log("Signed out: " + error);
    }
    // Success and failure both pass through here, so bLogin also falls back to false when signing
    // in fails.
    LoginCallBackGPGS(ok);
}

bool GPGSMng::CheckLogin() const {
    // Asks the client itself rather than bLogin, which only mirrors the last login or logout
    // handled here.
    return gameServices && gameServices->IsAuthenticated();
}

void GPGSMng::LogoutGPGS() {
    if (CheckLogin()) {
        gameServices->SignOut();
        bLogin = false;
    }
}

std::optional<std::string> GPGSMng::GetNameGPGS() const {
    if (!CheckLogin()) {
        return std::nullopt;
    }
    return CloudFolderClient::SystemUserName();
}

eng::SpritePtr GPGSMng::GetImageGPGS() const {
    const auto name = GetNameGPGS();
    if (!name) {
        return nullptr;
    }
    // A 32-bit FNV-1a hash of the name, so the same user gets the same seed on every call. The
    // cast keeps bytes above 127 from being sign-extended where char is signed, and the unsigned
    // product wraps by definition.
    std::uint32_t seed = 2166136261u;
    for (const char c : *name) {
        seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return tessera::ArtImageSprite(art::DrawAvatar(256, seed), 1, "avatar");
}

void GPGSMng::PostAchievement(const std::string& key) {
    // A value of 1 under the achievement's own key marks it as already reported on this install.
    if (!CheckLogin() || world().prefs().get(key) == 1) {
        return;
    }
    const std::string when = LocalText("%Y-%m-%d %H:%M");
    std::string error;
    // Progress is reported as 0 and then as 100. If either step fails the key stays unmarked, so
    // the next call for this achievement tries both again.
    if (!gameServices->ReportProgress(key, 0, when, &error) ||
        !gameServices->ReportProgress(key, 100, when, &error)) {
        eng::log("Achievement " + key + " not reported: " + error);
        return;
    }
    world().prefs().set(key, 1);
}

void GPGSMng::ShowAchievementPanel() {
    tessera::OpenAchievementScreen(world());
}

void GPGSMng::ShowLeaderBoard() {
    tessera::OpenLeaderboardScreen(world());
}

void GPGSMng::SaveToCloud() {
    DataBase* db = DataBase::GetInstance();
    if (!CheckLogin() || db == nullptr) {
        return;
    }
    // Until the first start has read the cloud copy, a write would put this install's fresh
    // progress over the player's saved one.
    if (!world().prefs().has(PrefKey::FirstStart) || db->firstStartPanelDue) {
        return;
    }
    // What the copies of a settled conflict hold joins this machine's progress before it is
    // written, so that no copy's progress is left in superseded/ alone.
    const auto make = [this, db](const std::vector<std::string>& settled) {
        // Each settled record is handled on its own: one that is too large or fails to merge is
        // logged, and the others still go in.
        StorePrefs prefs(world().prefs());
        for (const std::string& record : settled) {
            if (const std::string refused = StoreRefusal(world().prefs(), record);
                !refused.empty()) {
                eng::log("Cloud copy not merged: " + refused);
            } else if (const RestoreResult merged = MergeCloudRecord(record, prefs); !merged) {
                eng::log("Cloud copy not merged: " + merged.error);
            }
        }
        // Serialised only after the merges, so that the text returned for writing includes what
        // they brought in.
        saveData = db->GameDataToString();
        return saveData;
    };
    const CloudFolderClient::Metadata meta{PlayedTime(), "Saved game at " + LocalText("%c")};
    std::string error;
    if (!gameServices->Save(savedGameName, CloudRecordFault, make, meta, &error)) {
        eng::log("Cloud save not written: " + error);
    }
    // Runs even when the progress save above failed; the pictures are a separate saved game with
    // the same metadata.
    SaveShelfToCloud(*db, meta);
}

namespace {

// Follows the convention of the fault checks passed to the client: an empty string means the bytes
// can be read, otherwise it is the reason they cannot.
std::string ShelfFault(const std::string& bytes) {
    const auto read = tessera::Shelf::Read(bytes);
    return read ? std::string() : read.error();
}

}  // namespace

void GPGSMng::SaveShelfToCloud(DataBase& db, const CloudFolderClient::Metadata& meta) {
    // Shelves are merged, never replaced: another machine's pictures join this one's.
    const auto make = [&db](const std::vector<std::string>& settled) {
        for (const std::string& other : settled) {
            if (const std::string failed = db.shelf.Merge(other); !failed.empty()) {
                eng::log("Cloud pictures not merged: " + failed);
            }
        }
        return db.shelf.Text();
    };
    // With nothing on the local shelf the cloud copy is left untouched.
    if (db.shelf.shelf().empty()) {
        return;
    }
    std::string error;
    if (!gameServices->Save(shelfGameName, ShelfFault, make, meta, &error)) {
        eng::log("Cloud pictures not written: " + error);
    }
}

void GPGSMng::ReadShelfFromCloud(DataBase& db) {
    std::string error;
    const auto bytes = gameServices->OpenAndRead(shelfGameName, &error, ShelfFault);
    if (!bytes) {
        eng::log("Cloud pictures not read: " + error);
    } else if (const std::string failed = db.shelf.Merge(*bytes); !failed.empty()) {
        eng::log("Cloud pictures not merged: " + failed);
    }
}

// Returns whether a read is under way, not whether it succeeded. When signed out, dataLoadFunc
// gets false before this returns; otherwise CloudRead calls it later. A call during a running read
// joins that read instead of starting another.
bool GPGSMng::LoadFromCloud() {
    if (!CheckLogin()) {
        if (dataLoadFunc) {
            dataLoadFunc(false);
        }
        return false;
    }
    if (!is_running(cloudReadRoutine)) {
        cloudReadRoutine = start_routine(CloudRead());
    }
    return true;
}

eng::Routine GPGSMng::CloudRead() {
    // The outcome arrives on a later frame, after the caller has installed dataLoadFunc.
    co_await eng::next_frame();
    std::string error;
    const auto bytes = gameServices
                           ? gameServices->OpenAndRead(savedGameName, &error, CloudRecordFault)
                           : std::nullopt;
    bool applied = false;
    if (!bytes) {
        eng::log("Cloud copy not read: " + error);
    } else if (const std::string refused = StoreRefusal(world().prefs(), *bytes);
               !refused.empty()) {
        eng::log("Cloud copy not read: " + refused);
    } else if (DataBase* db = DataBase::GetInstance()) {
        saveData = *bytes;
        // The outcome passed on covers the progress record alone; trouble with the shelf is only
        // logged.
        applied = db->StringToGameData(saveData);
        ReadShelfFromCloud(*db);
    }
    if (dataLoadFunc) {
        dataLoadFunc(applied);
    }
}

std::string GPGSMng::RewardUnitId() const {
    const std::string& platform = world().platform().platform_name;
    if (platform == "Android") {
        return and_rewardVideoAdCode;
    }
    if (platform == "iPhone") {
        return ios_rewardVideoAdCode;
    }
    return desktop_rewardVideoAdCode;
}

void GPGSMng::LoadRewardAd() {
    const eng::Platform& platform = world().platform();
    const std::string unit = RewardUnitId();
    // No request is made in the Windows editor, for an empty unit id or before InitializeGPGS has
    // created a client. rewardBasedVideo then stays as it was, null if nothing was loaded before.
    if ((platform.in_editor && platform.platform_name == "Windows") || unit.empty() || !adClient) {
        return;
    }
    AdRequest request;
    if (isTestMode && !testDeviceCode.empty()) {
        request.testDevices = {"SIMULATOR", testDeviceCode};
    }
    rewardBasedVideo = adClient.get();
    // LoadRewardAd runs again for each new video, but the handlers stay on the client and need
    // setting only once.
    if (!rewardBasedEventHandlersSet) {
        rewardBasedEventHandlersSet = true;
        StandInAdClient::Handlers& h = rewardBasedVideo->handlers;
        h.loaded = [this] { rewardBasedVideoLoad = true; };
        h.failedToLoad = [this] { rewardBasedVideoLoad = false; };
        // Opening clears the flag and earning the reward sets it, so at closing it decides between
        // RewardFunc and CancelFunc. A video closed early therefore counts as cancelled.
        h.opening = [this] { isShowRewardAd = false; };
        h.started = [] {};
        h.rewarded = [this] { isShowRewardAd = true; };
        h.closed = [this] {
            if (isShowRewardAd) {
                if (RewardFunc) {
                    RewardFunc();
                }
            } else if (CancelFunc) {
                CancelFunc();
            }
            RewardReset();
        };
    }
    rewardBasedVideo->LoadAd(request, unit);
}

bool GPGSMng::VideoReady() const {
    return rewardBasedVideo != nullptr && rewardBasedVideo->IsLoaded() && rewardBasedVideoLoad;
}

// More than a query: when a video was requested but is not ready, asking also schedules a reload.
bool GPGSMng::GetRewardVideoReady() {
    if (rewardBasedVideo == nullptr) {
        return false;
    }
    if (VideoReady()) {
        return true;
    }
    RewardReset();
    return false;
}

void GPGSMng::ShowRewardBasedVideo() {
    if (VideoReady()) {
        rewardBasedVideo->Show();
    }
}

void GPGSMng::RewardReset() {
    // One reset runs at a time, so repeated polling through GetRewardVideoReady does not pile up
    // reloads.
    if (!is_running(rewardResetRoutine)) {
        rewardResetRoutine = start_routine(RewardResetFunc());
    }
}

eng::Routine GPGSMng::RewardResetFunc() {
    co_await eng::next_frame();
    // Readiness drops one frame after the reset is asked for, and the new request follows three
    // seconds later.
    rewardBasedVideoLoad = false;
    co_await eng::WaitSeconds{3};
    LoadRewardAd();
    rewardResetRoutine = {};
}
