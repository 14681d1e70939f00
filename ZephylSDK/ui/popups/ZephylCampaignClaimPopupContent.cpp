/*
 * Fills the claim popup from its data record and releases its parts again. Configure keeps the
 * reward and the terms callback, then passes the reward on to whichever authored parts exist. The
 * terms handler added in Awake reads the stored members at click time, so one subscription serves
 * every record.
 */
#include "ZephylSDK/ui/popups/ZephylCampaignClaimPopupContent.h"

#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/core/cache/ZephylMediaContainer.h"
#include "ZephylSDK/ui/media/ZephylInGameRewardView.h"
#include "ZephylSDK/ui/media/ZephylMediaAccess.h"
#include "ZephylSDK/ui/media/ZephylMediaViewBase.h"
#include "ZephylSDK/ui/widgets/ZephylButton.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"

namespace QuillfenZephylSDK {

void ZephylCampaignClaimPopupContent::Awake() {
    if (auto* terms = _termsAndConditionsButton.lock()) {
        terms->onClick().Clear();
        _termsClick = terms->onClick().Add([this] {
            // Both are copied first, because the callback may lead to another Configure, which
            // would replace the members while it is still running.
            auto onTerms = _onTermsAndConditions;
            auto reward = _reward;
            if (onTerms) onTerms(reward);
        });
    }
}

void ZephylCampaignClaimPopupContent::Configure(const std::shared_ptr<ZephylCampaignClaimPopupContentData>& data) {
    if (!data) throw ZephylArgumentNullError("data");
    ZephylPopupContentBase::Configure(data);
    _reward = data->Reward;
    _onTermsAndConditions = data->OnTermsAndConditions;
    if (auto* media = _mediaView.lock()) {
        // The cast gives null for a null reward or one of another type, and the media view is then
        // not configured.
        if (auto container = std::dynamic_pointer_cast<ZephylMediaContainer>(_reward)) media->Configure(container);
    }
    if (auto* rewardView = _inGameRewardView.lock()) {
        auto inGameReward = _reward ? _reward->inGameRewardForRedemption() : nullptr;
        // A null reward counts as having no in-game reward, so the view is hidden in that case
        // too.
        rewardView->gameObject().SetActive(inGameReward != nullptr);
        if (inGameReward) rewardView->Configure(inGameReward);
    }
    if (auto* message = _winningMessageText.lock()) message->text = _reward ? TextOrEmpty(_reward->winningMessage()) : std::string();
    if (auto* layout = _redemptionLayout.lock()) layout->Configure(data->UserId, _reward, data->OnQrCodeRedeem);
}

void ZephylCampaignClaimPopupContent::Release() {
    ZephylPopupContentBase::Release();
    if (auto* media = _mediaView.lock()) media->Release();
    if (auto* rewardView = _inGameRewardView.lock()) rewardView->Release();
    if (auto* layout = _redemptionLayout.lock()) layout->Release();
}

std::optional<ZephylEvent> ZephylCampaignClaimPopupContent::CreateConfigureEvent(const std::shared_ptr<ZephylCampaignClaimPopupContentData>& data) {
    // Takes the reward from `data` rather than `_reward`, which Configure sets only after the base
    // call.
    return OpenPopupContentEventFor("ZephylCampaignClaimPopup", ZephylMediaAccess::RewardId(data ? data->Reward.get() : nullptr));
}

std::optional<ZephylEvent> ZephylCampaignClaimPopupContent::CreateReleaseEvent() {
    // No record is passed in here, so the id comes from the reward Configure kept.
    return ClosePopupContentEventFor("ZephylCampaignClaimPopup", ZephylMediaAccess::RewardId(_reward.get()));
}

} // namespace QuillfenZephylSDK
