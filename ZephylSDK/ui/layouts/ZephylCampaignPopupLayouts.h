#pragma once
// The SDK's campaign popups as built by code, in landscape and portrait: the showcase, the
// selection list, the promotion popup with its browser, and the prize history. Objects carry
// the names the tests, session scripts and UI dumps read ("AcceptButton", "Item0/SelectButton").
//
//   auto& selection = ZephylCampaignPopupLayouts::BuildCampaignSelectionPopup();
//   auto& promotion = ZephylCampaignPopupLayouts::BuildCampaignPromotionPopup();
//   selection.ShowAccept(campaigns, &promotion, &terms, nullptr, ZephylPopupConstants::NoSortingOrderOverride);
#include "engine/core/GameObject.h"

namespace QuillfenZephylSDK {

class ZephylCampaignClaimPopup;
class ZephylCampaignHistoryPopup;
class ZephylCampaignPromotionPopup;
class ZephylQrCodePopup;
class ZephylTermsAndConditionsPopup;
class ZephylCampaignSelectionPopup;
class ZephylCampaignShowcasePopup;
class ZephylCampaignShowcasePopupContent;

class ZephylCampaignPopupLayouts {
public:
    // Canvas orders: the list popups under the promotion popup, all of them under the claim
    // popup (100), which the history opens on top of itself.
    static constexpr int ShowcaseSortingOrder = 90;
    static constexpr int SelectionSortingOrder = 90;
    static constexpr int HistorySortingOrder = 90;
    static constexpr int PromotionSortingOrder = 95;

    static ZephylCampaignShowcasePopup& BuildCampaignShowcasePopup(engine::Transform* parent = nullptr, bool animated = true);
    // The showcase's list and accept button inside a panel of the caller's, portrait or
    // landscape: the showcase popup's frame holds one, and a game's own popup shell may too.
    static ZephylCampaignShowcasePopupContent& BuildCampaignShowcaseContent(engine::GameObject& panel, bool landscape);
    static ZephylCampaignSelectionPopup& BuildCampaignSelectionPopup(engine::Transform* parent = nullptr, bool animated = true);
    static ZephylCampaignPromotionPopup& BuildCampaignPromotionPopup(engine::Transform* parent = nullptr, bool animated = true);
    static ZephylCampaignHistoryPopup& BuildCampaignHistoryPopup(engine::Transform* parent = nullptr, bool animated = true);

    // Every popup the campaign flows chain, with the claim, QR-code and terms popups.
    struct CampaignPopups {
        ZephylCampaignClaimPopup* claim = nullptr;
        ZephylQrCodePopup* qrCode = nullptr;
        ZephylTermsAndConditionsPopup* terms = nullptr;
        ZephylCampaignShowcasePopup* showcase = nullptr;
        ZephylCampaignSelectionPopup* selection = nullptr;
        ZephylCampaignPromotionPopup* promotion = nullptr;
        ZephylCampaignHistoryPopup* history = nullptr;
    };
    static CampaignPopups BuildCampaignPopups(engine::Transform* parent = nullptr, bool animated = true);
};

} // namespace QuillfenZephylSDK
