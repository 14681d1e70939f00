#pragma once
// The older popups as built by code, each holding its landscape and portrait view on its own
// screen canvas, with the same art and names as the current popups ("Panel/CloseButton",
// "Panel/URLRoot/VisitButton"). Animated views slide or scale in real time; without animation
// they show and hide within the call.
//
//   auto popups = ZephylLegacyPopupLayouts::BuildLegacyPopups(&root.transform());
//   popups.claim->Show(userId, reward, nullptr);
#include "engine/core/GameObject.h"

namespace QuillfenZephylSDK {

class ZephylClaimPopup;
class ZephylClaimSelectionPopup;
class ZephylHistoryPopup;
class ZephylPromoPopup;
class ZephylPromoSelectionPopup;
class ZephylShowcasePopup;
class ZephylTermsPopup;

class ZephylLegacyPopupLayouts {
public:
    // Canvas orders: the lists under the promo popup, the claim popup above them, the terms
    // popup on top.
    static constexpr int ListSortingOrder = 90;
    static constexpr int PromoSortingOrder = 95;
    static constexpr int ClaimSortingOrder = 100;
    static constexpr int TermsSortingOrder = 120;

    static ZephylClaimPopup& BuildClaimPopup(engine::Transform* parent = nullptr, bool animated = true);
    static ZephylPromoPopup& BuildPromoPopup(engine::Transform* parent = nullptr, bool animated = true);
    static ZephylClaimSelectionPopup& BuildClaimSelectionPopup(engine::Transform* parent = nullptr, bool animated = true);
    static ZephylPromoSelectionPopup& BuildPromoSelectionPopup(engine::Transform* parent = nullptr, bool animated = true);
    static ZephylShowcasePopup& BuildShowcasePopup(engine::Transform* parent = nullptr, bool animated = true);
    static ZephylHistoryPopup& BuildHistoryPopup(engine::Transform* parent = nullptr, bool animated = true);
    static ZephylTermsPopup& BuildTermsPopup(engine::Transform* parent = nullptr, bool animated = true);

    struct LegacyPopups {
        ZephylClaimPopup* claim = nullptr;
        ZephylPromoPopup* promo = nullptr;
        ZephylClaimSelectionPopup* claimSelection = nullptr;
        ZephylPromoSelectionPopup* promoSelection = nullptr;
        ZephylShowcasePopup* showcase = nullptr;
        ZephylHistoryPopup* history = nullptr;
        ZephylTermsPopup* terms = nullptr;
    };
    static LegacyPopups BuildLegacyPopups(engine::Transform* parent = nullptr, bool animated = true);
};

} // namespace QuillfenZephylSDK
