#pragma once
// The game's prize claim: once a promotion has shown campaigns to the player, one claim flow
// asks the backend for the campaigns again and claims one (at once for one campaign, through
// the selection popup for several); a won prize opens in the claim popup.
#include "ZephylSDK/core/ZephylConnect.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine { class GameObject; }

namespace QuillfenZephylSDK {
class ZephylCampaignClaimPopup;
class ZephylCampaignPromotionPopup;
class ZephylCampaignSelectionPopup;
class ZephylQrCodePopup;
class ZephylTermsAndConditionsPopup;
} // namespace QuillfenZephylSDK

class ZephylPrizeClaimer final : public engine::Behaviour {
public:
    engine::Ref<QuillfenZephylSDK::ZephylCampaignSelectionPopup> _campaignSelectionPopup;
    engine::Ref<QuillfenZephylSDK::ZephylCampaignPromotionPopup> _campaignPromotionPopup;
    engine::Ref<QuillfenZephylSDK::ZephylCampaignClaimPopup> _campaignClaimPopup;   // without it a won prize is not shown
    engine::Ref<QuillfenZephylSDK::ZephylTermsAndConditionsPopup> _termsAndConditionsPopup;
    engine::Ref<QuillfenZephylSDK::ZephylQrCodePopup> _qrCodePopup;
    engine::Ref<engine::GameObject> _loadingIndicator;   // may be absent

    // Does nothing unless a promotion has shown campaigns since the last claim flow.
    void HandleClaimFlow();
    void SetLoadingIndicatorActive(bool active);

private:
    using Code = QuillfenZephylSDK::ZephylConnectResponseCode;

    void RequestCampaigns();
    void OnRequestCampaignsCompleted(const QuillfenZephylSDK::ZephylConnect::List<QuillfenZephylSDK::ZephylCampaign>& campaigns,
                                     const QuillfenZephylSDK::ZephylText& userID, Code code, const std::string& message);
    void OnClaimCampaignCompleted(const std::shared_ptr<QuillfenZephylSDK::ZephylCampaignReward>& reward, Code code, const std::string& message);
};
