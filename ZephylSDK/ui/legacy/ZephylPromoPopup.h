#pragma once
// The older promotion popup: a campaign's media, name and description, browsable through the
// list it was shown with, with an accept button (its press is the scene's to wire) or a claim
// button that claims the campaign on screen. A successful claim of that campaign hides the
// popup; the caller's completion hears every answer.
//
//   promoPopup.ShowClaim(userId, campaigns, 0, onClaimed, nullptr);
#include "ZephylSDK/core/ZephylConnect.h"
#include "ZephylSDK/ui/legacy/ZephylMediaPopup.h"
#include "engine/core/Event.h"

namespace engine { class Label; }

namespace QuillfenZephylSDK {

class ZephylButton;
class ZephylClaimButton;
class ZephylPromoPopupBrowser;

class ZephylPromoPopup : public ZephylMediaPopup {
public:
    enum class ActionType : int32_t { Accept = 0, Claim = 1 };
    struct ActionButtons {
        engine::Ref<ZephylButton> AcceptButton;
        engine::Ref<ZephylClaimButton> ClaimButton;
    };
    using Campaigns = ZephylConnect::List<ZephylCampaign>;
    using OnClaimCompleted = ZephylConnect::OnClaimCampaignCompleted;

    engine::Ref<engine::Label> landscapeCampaignName;
    engine::Ref<engine::Label> landscapeCampaignDescription;
    engine::Ref<engine::Label> portraitCampaignName;
    engine::Ref<engine::Label> portraitCampaignDescription;
    ActionButtons landscapeActionButtons;
    ActionButtons portraitActionButtons;
    engine::Ref<ZephylPromoPopupBrowser> landscapeBrowser;
    engine::Ref<ZephylPromoPopupBrowser> portraitBrowser;

    using ZephylMediaPopup::Show;
    using ZephylMediaPopup::OnShowTerms;
    virtual void Show(const std::shared_ptr<ZephylCampaign>& campaign, OnPopupClosed onClosed);   // accept mode
    virtual void ShowAccept(const std::shared_ptr<ZephylCampaign>& campaign, OnPopupClosed onClosed);
    virtual void ShowAccept(const Campaigns& campaigns, int32_t index, OnPopupClosed onClosed);
    virtual void ShowClaim(const ZephylText& userId, const std::shared_ptr<ZephylCampaign>& campaign, OnClaimCompleted onClaimCompleted,
                           OnPopupClosed onClosed);
    virtual void ShowClaim(const ZephylText& userId, const Campaigns& campaigns, int32_t index, OnClaimCompleted onClaimCompleted,
                           OnPopupClosed onClosed);
    // Every form ends here. A list without the index in it is logged and shows nothing.
    virtual void Show(const ZephylText& userId, const Campaigns& campaigns, int32_t index, ActionType actionType,
                      OnClaimCompleted onClaimCompleted, OnPopupClosed onClosed);
    // The campaign at `index` of the list shown, with its media loaded again when asked.
    virtual void SetCampaignContent(int32_t index, bool reloadMedia);
    // The terms buttons: the campaign on screen's terms; nothing without a campaign.
    virtual void OnShowTerms();
    void OnHidden() override;

    const std::shared_ptr<ZephylCampaign>& campaign() const { return _campaign; }
    ActionType actionType() const { return _actionType; }

private:
    void OnClaimPressed();

    std::shared_ptr<ZephylCampaign> _campaign;
    Campaigns _campaigns;
    ZephylText _userId;
    ActionType _actionType = ActionType::Accept;
    OnClaimCompleted _onClaimCompleted;
    const ActionButtons* _actionButtons = nullptr;
    engine::Ref<ZephylPromoPopupBrowser> _browser;
    engine::Subscription _claimClick;
};

} // namespace QuillfenZephylSDK
