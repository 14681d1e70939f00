#pragma once
// The claim popup's content: the prize's picture or video, the in-game reward that comes with
// redeeming it, the winning message, a terms button and the redemption layout.
#include "ZephylSDK/core/IZephylReward.h"
#include "ZephylSDK/ui/popups/ZephylPopupContentBase.h"
#include "ZephylSDK/ui/popups/redemption/ZephylRedemptionLayoutBase.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <functional>

namespace engine { class Label; }

namespace QuillfenZephylSDK {

class ZephylButton;
class ZephylInGameRewardView;
class ZephylMediaViewBase;

struct ZephylCampaignClaimPopupContentData {
    ZephylText UserId;
    std::shared_ptr<IZephylReward> Reward;
    std::function<void(const std::shared_ptr<IZephylReward>& reward)> OnTermsAndConditions;
    ZephylQrCodeRedeemCallback OnQrCodeRedeem;
};

class ZephylCampaignClaimPopupContent : public ZephylPopupContentBase<ZephylCampaignClaimPopupContentData> {
public:
    engine::Ref<ZephylMediaViewBase> _mediaView;
    engine::Ref<ZephylInGameRewardView> _inGameRewardView;
    engine::Ref<engine::Label> _winningMessageText;
    engine::Ref<ZephylRedemptionLayoutBase> _redemptionLayout;
    engine::Ref<ZephylButton> _termsAndConditionsButton;

    // A null record is an argument error naming "data".
    void Configure(const std::shared_ptr<ZephylCampaignClaimPopupContentData>& data) override;
    void Release() override;
    std::optional<ZephylEvent> CreateConfigureEvent(const std::shared_ptr<ZephylCampaignClaimPopupContentData>& data) override;
    std::optional<ZephylEvent> CreateReleaseEvent() override;

protected:
    void Awake() override;

private:
    std::shared_ptr<IZephylReward> _reward;
    std::function<void(const std::shared_ptr<IZephylReward>&)> _onTermsAndConditions;
    engine::Subscription _termsClick;
};

} // namespace QuillfenZephylSDK
