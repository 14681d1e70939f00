#pragma once
// The popups a promotion or claim flow chains, checked in the order the flows name them.
#include "ZephylSDK/core/ZephylArgumentError.h"

namespace QuillfenZephylSDK {

class ZephylCampaignPromotionPopup;
class ZephylCampaignSelectionPopup;
class ZephylTermsAndConditionsPopup;

// An argument error naming the first missing one.
inline void RequireFlowPopups(const ZephylCampaignSelectionPopup* selectionPopup, const ZephylCampaignPromotionPopup* promotionPopup,
                              const ZephylTermsAndConditionsPopup* termsAndConditionsPopup) {
    if (!selectionPopup) throw ZephylArgumentNullError("selectionPopup");
    if (!promotionPopup) throw ZephylArgumentNullError("promotionPopup");
    if (!termsAndConditionsPopup) throw ZephylArgumentNullError("termsAndConditionsPopup");
}

} // namespace QuillfenZephylSDK
