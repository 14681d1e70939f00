/*
 * Turns either a campaign or a reward into the same record of id and text, then passes it to the
 * inherited Show.
 */
#include "ZephylSDK/ui/popups/ZephylTermsAndConditionsPopup.h"

#include "ZephylSDK/ui/media/ZephylMediaAccess.h"

namespace QuillfenZephylSDK {

void ZephylTermsAndConditionsPopup::Show(const std::shared_ptr<ZephylCampaign>& campaign, std::function<void()> onHidden,
                                         int32_t sortingOrderOverride) {
    // Created even without a campaign, because the content throws on a null record but shows an
    // empty one as blank text.
    auto data = std::make_shared<ZephylTermsAndConditionsPopupContentData>();
    if (campaign) {
        data->Id = campaign->id();
        data->TermsAndConditions = campaign->termsAndConditions();
    }
    Show(data, std::move(onHidden), sortingOrderOverride);
}

void ZephylTermsAndConditionsPopup::Show(const std::shared_ptr<IZephylReward>& reward, std::function<void()> onHidden,
                                         int32_t sortingOrderOverride) {
    auto data = std::make_shared<ZephylTermsAndConditionsPopupContentData>();
    if (reward) {
        // Once the id and text are copied, the popup's record no longer refers to the reward.
        data->Id = ZephylMediaAccess::RewardId(reward.get());
        data->TermsAndConditions = reward->termsAndConditions();
    }
    Show(data, std::move(onHidden), sortingOrderOverride);
}

} // namespace QuillfenZephylSDK
