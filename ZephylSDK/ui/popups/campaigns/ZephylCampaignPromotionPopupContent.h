#pragma once
// The promotion popup's content: one campaign of a list at a time (its picture or video, its
// in-game reward, name and description), a terms button and one action button: accept in
// accept mode, the claim button in claim mode. The browser, when there is one, moves through
// the list.
#include "ZephylSDK/core/ZephylConnect.h"
#include "ZephylSDK/ui/popups/ZephylPopupContentBase.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine { class Label; }

namespace QuillfenZephylSDK {

class ZephylButton;
class ZephylCampaignPromotionPopupBrowserBase;
class ZephylClaimButton;
class ZephylInGameRewardView;
class ZephylMediaViewBase;

enum class ZephylCampaignPromotionPopupActionButtonType : int32_t { Accept = 0, Claim = 1 };

struct ZephylCampaignPromotionPopupContentData {
    using CampaignList = ZephylConnect::List<ZephylCampaign>;
    using OnAcceptCallback = std::function<void(const std::shared_ptr<ZephylCampaign>& campaign)>;
    using OnTermsCallback = std::function<void(const std::shared_ptr<ZephylCampaign>& campaign)>;

    ZephylText UserId;   // claim mode only
    CampaignList Campaigns;
    int32_t StartingCampaignIndex = -1;
    ZephylCampaignPromotionPopupActionButtonType ActionButtonType = ZephylCampaignPromotionPopupActionButtonType::Accept;
    OnAcceptCallback OnAccept;                          // accept mode only
    ZephylConnect::OnClaimCampaignCompleted OnClaimCompleted;   // claim mode only
    OnTermsCallback OnTermsAndConditions;

    static std::shared_ptr<ZephylCampaignPromotionPopupContentData> Accept(const ZephylText& userId, const CampaignList& campaigns,
                                                                           int32_t startingCampaignIndex, OnAcceptCallback onAccept,
                                                                           OnTermsCallback onTermsAndConditions);
    static std::shared_ptr<ZephylCampaignPromotionPopupContentData> Claim(const ZephylText& userId, const CampaignList& campaigns,
                                                                          int32_t startingCampaignIndex,
                                                                          ZephylConnect::OnClaimCampaignCompleted onClaimCompleted,
                                                                          OnTermsCallback onTermsAndConditions);
};

class ZephylCampaignPromotionPopupContent : public ZephylPopupContentBase<ZephylCampaignPromotionPopupContentData> {
public:
    using Data = ZephylCampaignPromotionPopupContentData;

    engine::Ref<ZephylMediaViewBase> _mediaView;
    engine::Ref<ZephylInGameRewardView> _inGameRewardView;
    engine::Ref<engine::Label> _campaignNameText;
    engine::Ref<engine::Label> _campaignDescriptionText;
    engine::Ref<ZephylButton> _acceptButton;
    engine::Ref<ZephylClaimButton> _claimButton;
    engine::Ref<ZephylButton> _termsAndConditionsButton;   // required
    engine::Ref<ZephylCampaignPromotionPopupBrowserBase> _browser;

    // A null record is an argument error naming "data".
    void Configure(const std::shared_ptr<Data>& data) override;
    void Release() override;
    std::optional<ZephylEvent> CreateConfigureEvent(const std::shared_ptr<Data>& data) override;
    std::optional<ZephylEvent> CreateReleaseEvent() override;

    // Shows the campaign at `index` of the list.
    virtual void SetCampaign(int32_t index);
    virtual void UpdateContent();
    virtual void UpdateMediaView(const std::shared_ptr<ZephylCampaign>& campaign);
    virtual void UpdateInGameRewardView(const std::shared_ptr<ZephylCampaign>& campaign);
    virtual void UpdateTexts(const std::shared_ptr<ZephylCampaign>& campaign);
    virtual void UpdateButtons(const std::shared_ptr<ZephylCampaign>& campaign);
    virtual void UpdateAcceptButton(const std::shared_ptr<ZephylCampaign>& campaign);
    virtual void UpdateClaimButton(const std::shared_ptr<ZephylCampaign>& campaign);
    virtual void UpdateTermsAndConditionsButton(const std::shared_ptr<ZephylCampaign>& campaign);

    // The campaign on screen; null without a list. An index outside the list raises
    // std::out_of_range.
    std::shared_ptr<ZephylCampaign> CurrentCampaign() const;
    int32_t currentCampaignIndex() const { return _currentCampaignIndex; }
    ZephylCampaignPromotionPopupActionButtonType actionButtonType() const { return _actionButtonType; }

private:
    ZephylText _userId;
    Data::CampaignList _campaigns;
    int32_t _currentCampaignIndex = -1;
    ZephylCampaignPromotionPopupActionButtonType _actionButtonType = ZephylCampaignPromotionPopupActionButtonType::Accept;
    Data::OnAcceptCallback _onAccept;
    ZephylConnect::OnClaimCampaignCompleted _onClaimCompleted;
    Data::OnTermsCallback _onTermsAndConditions;
    engine::Subscription _acceptClick, _claimClick, _termsClick;
};

} // namespace QuillfenZephylSDK
