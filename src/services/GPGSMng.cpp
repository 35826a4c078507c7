/*
 * Initialising and logging out clear bLogin; the other calls do nothing, except LoadFromCloud,
 * which returns false and, when signed out, also passes false to dataLoadFunc if one is set.
 */
#include "services/GPGSMng.h"

void GPGSMng::InitializeGPGS() {
    bLogin = false;
}

void GPGSMng::LoginGPGS() {}

void GPGSMng::LogoutGPGS() {
    bLogin = false;
}

void GPGSMng::PostAchievement(const std::string&) {}

void GPGSMng::ShowAchievementPanel() {}

void GPGSMng::ShowLeaderBoard() {}

void GPGSMng::SaveToCloud() {}

bool GPGSMng::LoadFromCloud() {
    if (!CheckLogin()) {
        if (dataLoadFunc) {
            dataLoadFunc(false);
        }
        return false;
    }
    return false;
}

void GPGSMng::LoadRewardAd() {}

void GPGSMng::ShowRewardBasedVideo() {}
