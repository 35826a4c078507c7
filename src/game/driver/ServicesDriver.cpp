/*
 * Reports the state of sign-in, cloud achievements, ads and the reward offer, and opens the
 * service screens on command. DumpServices starts from the GPGSMng singleton and calls Video,
 * Offer, FirstStart and Screens, which put null where the object they describe isn't there, so one
 * dump works in different scenes. The commands check their arguments first, then act on the live
 * objects and run one frame before they return, so that the next dump sees the scene after an
 * update.
 */
#include "game/driver/ServicesDriver.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/Driver.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/main/FirstStartLoading.h"
#include "game/play/GameManager.h"
#include "game/play/RewardAdViewBtn.h"
#include "game/services/AchievementScreen.h"
#include "game/services/CoinViewObj.h"
#include "game/services/GPGSMng.h"
#include "game/services/RewardVideoScreen.h"

namespace tessera {

namespace {

using Json = eng::Driver::Json;

// Null means that there is no ad client or that it has no video screen at the moment, so a caller
// can test for a running video by testing for null.
Json Video(const eng::Driver& driver, const GPGSMng& gpgs) {
    const StandInAdClient* ads = gpgs.AdClient();
    const RewardVideoScreen* screen = ads != nullptr ? ads->Screen() : nullptr;
    if (screen == nullptr) {
        return nullptr;
    }
    return {{"elapsed", screen->elapsed},
            {"rewarded", screen->rewarded},
            {"closeButton", driver.shown_rect(screen->closeButton.get())}};
}

// Null outside a game scene. The state is worked out from two things: whether the offer's holder
// is active, and the paying flag of the component on it.
Json Offer(const eng::Driver& driver) {
    GameManager* gm = GameManager::GetInstance();
    if (gm == nullptr) {
        return nullptr;
    }
    const eng::Object* holder = gm->rewardBtnRect.get();
    const RewardAdViewBtn* offer =
        holder != nullptr ? holder->get_component<RewardAdViewBtn>() : nullptr;
    std::string state = "hidden";
    // The holder is tested first, so an offer whose paying flag is set still reads "hidden" while
    // its holder is inactive. An active holder without the component reads "walking".
    if (holder != nullptr && holder->active_in_hierarchy()) {
        state = offer != nullptr && offer->paying ? "paying" : "walking";
    }
    Json counter = nullptr;
    // The counter is null without a coin view. Its label is null unless the animated object is
    // active, so text left over in a hidden label isn't reported.
    if (const CoinViewObj* coins = gm->coinViewObj.get()) {
        const eng::Object* label = coins->coinAnimationObj.get();
        counter = {
            {"curCoinNum", coins->curCoinNum},
            {"numSet", coins->numSet},
            {"label", label != nullptr && label->active_in_hierarchy() && coins->coinAnimationText
                          ? Json(coins->coinAnimationText->text)
                          : Json(nullptr)}};
    }
    return {{"state", state},
            {"isLeft", offer != nullptr && offer->isLeft},
            {"button", offer != nullptr ? driver.shown_rect(offer->btnRect.get()) : Json(nullptr)},
            {"clockRunning", gm->is_running(gm->AdCountFunc)},
            {"counter", counter}};
}

// The result is null once no FirstStartLoading is found, which tells "no first start here" apart
// from a first start whose loading picture is hidden.
Json FirstStart(eng::World& world) {
    const FirstStartLoading* first = world.find_first<FirstStartLoading>();
    if (first == nullptr) {
        return nullptr;
    }
    const eng::Object* screen = first->loadingImgSet.get();
    Json letters = Json::array();
    if (const LoadingObj* l = first->loadingObj.get()) {
        // The order spells the word, so index 0 is img_L and index 6 is img_G. Taking addresses
        // avoids copying the handles, and a null letter keeps its place as null. Without a
        // loadingObj the array is empty.
        for (const auto* r :
             {&l->img_L, &l->img_O, &l->img_A, &l->img_D, &l->img_I, &l->img_N, &l->img_G}) {
            letters.push_back(r->get() != nullptr ? Json(r->get()->anchored_position().y)
                                                  : Json(nullptr));
        }
    }
    // introStarted tests the routine's handle alone; unlike clockRunning in the offer, it doesn't
    // ask whether the routine is still running. loadingScale is 0 when there is no loading
    // picture.
    return {{"delayTime", first->delayTime},
            {"loadingShown", screen != nullptr && screen->active_in_hierarchy()},
            {"loadingScale", screen != nullptr ? screen->local_scale().x : 0.f},
            {"letterY", letters},
            {"introStarted", static_cast<bool>(first->introRoutine)}};
}

// Each key is present in the result and stays null until its screen is found in the world.
Json Screens(const eng::Driver& driver, eng::World& world) {
    Json out = {{"achievements", nullptr}, {"leaderboard", nullptr}};
    if (const AchievementScreen* a = world.find_first<AchievementScreen>()) {
        const eng::Object& root = a->object();
        Json shown = Json::array();
        for (const auto& row : a->rows) {
            if (row && row->active_in_hierarchy()) {
                // The first four characters of the row's name are cut off, so "abcd12" is reported
                // as "12". Row names need at least four characters: substr throws
                // std::out_of_range on a shorter one.
                shown.push_back(row->name().substr(4));
            }
        }
        out["achievements"] = {
            {"page", a->page},
            {"pageCount", a->PageCount()},
            {"shown", shown},
            {"prevButton", driver.shown_rect(root.find_descendant("PrevButton"))},
            {"nextButton", driver.shown_rect(root.find_descendant("NextButton"))},
            {"closeButton", driver.shown_rect(root.find_descendant("CloseButton"))},
            {"totalsButton", driver.shown_rect(root.find_descendant("TotalsButton"))}};
    }
    if (const LeaderboardScreen* l = world.find_first<LeaderboardScreen>()) {
        // Each planet's lines as shown: pictures, big maps, zones.
        Json chapters = Json::array();
        // Four chapters of three lines each are read by object name. A chapter whose row isn't
        // found adds an empty array, and a line without text adds null, so positions keep matching
        // the numbers in the names.
        for (int c = 0; c < 4; ++c) {
            Json lines = Json::array();
            if (const eng::Object* row =
                    l->object().find_descendant("Chapter" + std::to_string(c))) {
                for (int n = 0; n < 3; ++n) {
                    const eng::Object* line = row->find("Line" + std::to_string(n));
                    const eng::Text* text =
                        line != nullptr ? line->get_component<eng::Text>() : nullptr;
                    lines.push_back(text != nullptr ? Json(text->text) : Json(nullptr));
                }
            }
            chapters.push_back(lines);
        }
        out["leaderboard"] = {
            {"chapters", chapters},
            {"closeButton", driver.shown_rect(l->object().find_descendant("CloseButton"))}};
    }
    return out;
}

// GPGSMng is the one object this dump can't do without, hence the exception; a null cloud client,
// ad client or DataBase is replaced by null, "none", false or 0 in its fields.
Json DumpServices(const eng::Driver& driver, eng::World& world) {
    GPGSMng* gpgs = GPGSMng::GetInstance();
    if (gpgs == nullptr) {
        throw std::runtime_error("no GPGSMng in the loaded scenes");
    }
    const CloudFolderClient* cloud = gpgs->GameServices();
    Json achievements = Json::object();
    // Achievements are listed only while signed in, so {} can mean signed out as well as an empty
    // set.
    if (cloud != nullptr && gpgs->CheckLogin()) {
        for (const auto& [id, a] : cloud->Achievements()) {
            achievements[id] = {{"progress", a.progress}, {"unlockedAt", a.unlockedAt}};
        }
    }
    const StandInAdClient* ads = gpgs->AdClient();
    const DataBase* db = DataBase::GetInstance();
    // Asked once and kept, so that the test and the read below use the same result.
    const auto name = gpgs->GetNameGPGS();
    // clientLoading is the ad client's own view and rewardBasedVideoLoad is GPGSMng's flag; they
    // are reported side by side because the two are held separately and can differ.
    return Json{
        {"signedIn", gpgs->CheckLogin()},
        {"bLogin", gpgs->bLogin},
        {"cloudDir", cloud != nullptr ? Json(cloud->Folder().string()) : Json(nullptr)},
        {"playerName", name ? Json(*name) : Json(nullptr)},
        {"cloudReadRunning", gpgs->cloudReadRunning()},
        {"achievements", achievements},
        {"ads",
         {{"mode", ads != nullptr ? AdsModeName(ads->Mode()) : "none"},
          {"rewardBasedVideo", gpgs->rewardBasedVideo != nullptr},
          {"rewardBasedVideoLoad", gpgs->rewardBasedVideoLoad},
          {"clientLoading", ads != nullptr && ads->Loading()},
          {"loadsRequested", ads != nullptr ? ads->LoadsRequested() : 0},
          {"isShowRewardAd", gpgs->isShowRewardAd},
          {"rewardResetRoutine", gpgs->is_running(gpgs->rewardResetRoutine)},
          {"video", Video(driver, *gpgs)}}},
        {"offer", Offer(driver)},
        {"offerClock",
         {{"rewardAdObjShowTime", db != nullptr ? db->rewardAdObjShowTime : 0},
          {"curRewardAdObjShowTime", db != nullptr ? db->curRewardAdObjShowTime : 0},
          {"showAdViewObjMaxNum", db != nullptr ? db->showAdViewObjMaxNum : 0}}},
        {"firstStart", FirstStart(world)},
        {"screens", Screens(driver, world)},
    };
}

// Looks the singleton up when a command runs rather than when it is installed, so the commands can
// be registered before a scene with GPGSMng is loaded. Don't keep the reference across frames that
// may change the scene.
GPGSMng& Services() {
    GPGSMng* gpgs = GPGSMng::GetInstance();
    if (gpgs == nullptr) {
        throw std::runtime_error("no GPGSMng in the loaded scenes");
    }
    return *gpgs;
}

// Called before a command does anything, so a stray argument ends in the usage message with no
// screen opened.
void NoArgs(const std::vector<std::string>& a, const char* usage) {
    if (!a.empty()) {
        throw std::invalid_argument(std::string("usage: ") + usage);
    }
}

}  // namespace

void InstallServicesDriver(eng::Driver& driver, eng::World& world) {
    // The lambda holds references, so driver and world must outlive the registration.
    driver.add_dump_topic("services", [&driver, &world](const std::vector<std::string>&) {
        return DumpServices(driver, world);
    });
    driver.add_command("achievements", [&driver](const std::vector<std::string>& a, Json&) {
        NoArgs(a, "achievements");
        Services().ShowAchievementPanel();
        // Gives the newly opened screen one update before the command returns.
        driver.frames(1);
    });
    driver.add_command("leaderboard", [&driver](const std::vector<std::string>& a, Json&) {
        NoArgs(a, "leaderboard");
        Services().ShowLeaderBoard();
        driver.frames(1);
    });
    // Shows the reward offer now, as the offer clock does when its time comes.
    driver.add_command("offer", [&driver](const std::vector<std::string>& a, Json& out) {
        NoArgs(a, "offer");
        GameManager* gm = GameManager::GetInstance();
        if (gm == nullptr) {
            throw std::runtime_error("no game scene is loaded");
        }
        // Called directly, so the offer clock's count has no say in when it happens.
        gm->ShowRewardObj();
        driver.frames(1);
        // Read after the frame, so this is the holder's state once the game has updated, not
        // merely a sign that the call was made. It is false when there is no holder.
        out["shown"] = gm->rewardBtnRect && gm->rewardBtnRect->active_in_hierarchy();
    });
}

}  // namespace tessera
