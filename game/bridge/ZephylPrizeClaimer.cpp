/*
 * Carries one claim from the button press to the prize popup as a chain of callbacks.
 * HandleClaimFlow spends the promotion, the SDK answers with campaigns, ClaimUtils lets the player
 * claim one of them, and the reward goes to the claim popup. The promotion and the user id sit in
 * ZephylDataShunt, outside this class. Callbacks hold a Ref instead of a bare this, so an answer
 * that arrives after the claimer is gone is dropped. A failed step logs its message and ends the
 * chain.
 */
#include "game/bridge/ZephylPrizeClaimer.h"

#include "ZephylSDK/ui/flows/ClaimUtils.h"
#include "ZephylSDK/ui/popups/ZephylCampaignClaimPopup.h"
#include "ZephylSDK/ui/popups/ZephylQrCodePopup.h"
#include "ZephylSDK/ui/popups/ZephylTermsAndConditionsPopup.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignPromotionPopup.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignSelectionPopup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/bridge/ZephylDataShunt.h"

using namespace QuillfenZephylSDK;

void ZephylPrizeClaimer::HandleClaimFlow() {
    // Null means no promotion is pending and empty means one with nothing to claim; both stop
    // before the loading indicator or the backend is touched.
    if (!ZephylDataShunt::PromotedCampaigns || ZephylDataShunt::PromotedCampaigns->empty()) return;
    ZephylDataShunt::PromotedCampaigns.reset();   // one promotion allows one claim flow
    RequestCampaigns();
}

void ZephylPrizeClaimer::SetLoadingIndicatorActive(bool active) {
    if (auto* indicator = _loadingIndicator.lock()) indicator->SetActive(active);
}

void ZephylPrizeClaimer::RequestCampaigns() {
    auto* sdk = ZephylConnect::instance.lock();
    if (!sdk) {
        engine::Log::Error("ZephylPrizeClaimer: there is no ZephylConnect in the scene.");
        return;
    }
    // Switched on only after the SDK check, so the early return above can't leave it showing;
    // OnRequestCampaignsCompleted switches it off.
    SetLoadingIndicatorActive(true);
    engine::Ref<ZephylPrizeClaimer> self(this);
    // The claim works on a fresh list, not on the one promoted.
    sdk->RequestCampaigns(ZephylDataShunt::GetUserID(), [self](const ZephylConnect::List<ZephylCampaign>& campaigns, const ZephylText& userID,
                                                               Code code, const std::string& message) {
        if (auto* claimer = self.lock()) claimer->OnRequestCampaignsCompleted(campaigns, userID, code, message);
    }, std::string());
}

void ZephylPrizeClaimer::OnRequestCampaignsCompleted(const ZephylConnect::List<ZephylCampaign>& campaigns, const ZephylText& userID, Code code,
                                                     const std::string& message) {
    // Comes ahead of the code check so that a failed request takes the indicator down too.
    SetLoadingIndicatorActive(false);
    // Having no campaigns isn't an error here: that answer still goes on to ClaimUtils with its
    // list.
    if (code != Code::IOk && code != Code::INoCampaigns) {
        engine::Log::Error(message);
        return;
    }
    // An answer without a user id (no campaigns at all) keeps the id the player has.
    if (userID && !userID->empty()) ZephylDataShunt::SetUserID(userID);
    engine::Ref<ZephylPrizeClaimer> self(this);
    ClaimUtils::SelectAndClaimCampaignPrize(
        ZephylDataShunt::GetUserID(), campaigns, _campaignSelectionPopup.lock(), _campaignPromotionPopup.lock(), _termsAndConditionsPopup.lock(),
        [self](const std::shared_ptr<ZephylCampaignReward>& reward, Code c, const std::string& m) {
            if (auto* claimer = self.lock()) claimer->OnClaimCampaignCompleted(reward, c, m);
        },
        nullptr);
}

void ZephylPrizeClaimer::OnClaimCampaignCompleted(const std::shared_ptr<ZephylCampaignReward>& reward, Code code, const std::string& message) {
    if (code != Code::IOk) {
        engine::Log::Error(message);
        return;
    }
    auto* claimPopup = _campaignClaimPopup.lock();
    // A good code alone doesn't open the popup; it also takes a reward to show.
    if (!reward || !claimPopup) return;
    claimPopup->Show(ZephylDataShunt::GetUserID(), reward, _termsAndConditionsPopup.lock(), _qrCodePopup.lock(), nullptr,
                     ZephylPopupConstants::NoSortingOrderOverride);
}
