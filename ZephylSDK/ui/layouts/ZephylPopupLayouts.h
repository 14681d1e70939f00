#pragma once
// The SDK's popups as built by code: each popup is a root object holding a landscape and a
// portrait view (each on its own screen canvas), with the popup art of the Zephyl sprite
// sheet. Objects carry the names the tests and UI dumps read ("InfoText", "EmailField", ...).
//
//   auto& claim = ZephylPopupLayouts::BuildCampaignClaimPopup();
//   auto& terms = ZephylPopupLayouts::BuildTermsAndConditionsPopup();
//   claim.Show(userId, reward, &terms, nullptr, nullptr, ZephylPopupConstants::NoSortingOrderOverride);
#include "engine/core/GameObject.h"

namespace QuillfenZephylSDK {

class ZephylCampaignClaimPopup;
class ZephylInGameRewardPopup;
class ZephylQrCodePopup;
class ZephylTermsAndConditionsPopup;

class ZephylPopupLayouts {
public:
    // Animated popups slide (claim) or scale (the others) in and out in real time; without
    // animation they show and hide within the call.
    // Canvas orders: the terms popup opens above the others, the QR popup above the claim popup.
    static constexpr int ClaimSortingOrder = 100;
    static constexpr int InGameRewardSortingOrder = 100;
    static constexpr int QrCodeSortingOrder = 110;
    static constexpr int TermsSortingOrder = 120;

    static ZephylCampaignClaimPopup& BuildCampaignClaimPopup(engine::Transform* parent = nullptr, bool animated = true);
    static ZephylQrCodePopup& BuildQrCodePopup(engine::Transform* parent = nullptr, bool animated = true);
    static ZephylTermsAndConditionsPopup& BuildTermsAndConditionsPopup(engine::Transform* parent = nullptr, bool animated = true);
    static ZephylInGameRewardPopup& BuildInGameRewardPopup(engine::Transform* parent = nullptr, bool animated = true);
};

} // namespace QuillfenZephylSDK
