#pragma once
// Shows the terms and conditions of a campaign or of a won prize, on top of the popup that
// asked for it.
#include "ZephylSDK/core/IZephylReward.h"
#include "ZephylSDK/core/records/ZephylCampaign.h"
#include "ZephylSDK/ui/popups/ZephylPopupBase.h"
#include "ZephylSDK/ui/popups/ZephylPopupViewBase.h"
#include "ZephylSDK/ui/popups/ZephylTermsAndConditionsPopupContent.h"

namespace QuillfenZephylSDK {

class ZephylTermsAndConditionsPopupView
    : public ZephylPopupViewBase<ZephylTermsAndConditionsPopupContent, ZephylTermsAndConditionsPopupContentData> {};

class ZephylTermsAndConditionsPopup
    : public ZephylPopupBase<ZephylTermsAndConditionsPopupView, ZephylTermsAndConditionsPopupContent, ZephylTermsAndConditionsPopupContentData> {
public:
    using ZephylPopupBase::Show;
    // No campaign (or reward) shows an empty popup.
    virtual void Show(const std::shared_ptr<ZephylCampaign>& campaign, std::function<void()> onHidden, int32_t sortingOrderOverride);
    virtual void Show(const std::shared_ptr<IZephylReward>& reward, std::function<void()> onHidden, int32_t sortingOrderOverride);
};

} // namespace QuillfenZephylSDK
