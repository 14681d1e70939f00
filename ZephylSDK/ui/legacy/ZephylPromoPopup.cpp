/*
 * Shows one campaign of a list and lets the user accept or claim it. The short forms fill in
 * defaults and end in the six-argument Show, which opens the base popup, stores the list, sets up
 * the buttons and the first campaign, and then hands the same list to the browser. The browser
 * calls back into SetCampaignContent, so `_campaign` is the campaign on screen and the one that a
 * claim or the terms use. On hiding, the close event goes out before the closed callback runs.
 */
#include "ZephylSDK/ui/legacy/ZephylPromoPopup.h"

#include "ZephylSDK/core/ZephylEvent.h"
#include "ZephylSDK/core/ZephylEvents.h"
#include "ZephylSDK/ui/legacy/ZephylPromoPopupBrowser.h"
#include "ZephylSDK/ui/widgets/ZephylButton.h"
#include "ZephylSDK/ui/widgets/ZephylClaimButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Label.h"

namespace QuillfenZephylSDK {
namespace {

ZephylEvent PopupEvent(bool open, const ZephylConnect::List<ZephylCampaign>& campaigns) {
    ZephylEvent e = open ? ZephylEvent::OpenPopupContentEvent(std::string("ZephylPromoPopup"))
                         : ZephylEvent::ClosePopupContentEvent(std::string("ZephylPromoPopup"));
    e.AddCampaignIdsParameter(campaigns ? &*campaigns : nullptr);
    return e;
}

void SetText(const engine::Ref<engine::Label>& label, const ZephylText& text) {
    if (auto* l = label.lock()) l->text = TextOrEmpty(text);
}

// A null campaign gives a list with one null entry, which Show then refuses at index 0.
ZephylConnect::List<ZephylCampaign> ListOf(const std::shared_ptr<ZephylCampaign>& campaign) {
    return std::vector<std::shared_ptr<ZephylCampaign>>{campaign};
}

} // namespace

void ZephylPromoPopup::Show(const std::shared_ptr<ZephylCampaign>& campaign, OnPopupClosed onClosed) { ShowAccept(campaign, std::move(onClosed)); }

void ZephylPromoPopup::ShowAccept(const std::shared_ptr<ZephylCampaign>& campaign, OnPopupClosed onClosed) {
    Show(std::nullopt, ListOf(campaign), 0, ActionType::Accept, nullptr, std::move(onClosed));
}

void ZephylPromoPopup::ShowAccept(const Campaigns& campaigns, int32_t index, OnPopupClosed onClosed) {
    Show(std::nullopt, campaigns, index, ActionType::Accept, nullptr, std::move(onClosed));
}

void ZephylPromoPopup::ShowClaim(const ZephylText& userId, const std::shared_ptr<ZephylCampaign>& campaign, OnClaimCompleted onClaimCompleted,
                                 OnPopupClosed onClosed) {
    Show(userId, ListOf(campaign), 0, ActionType::Claim, std::move(onClaimCompleted), std::move(onClosed));
}

void ZephylPromoPopup::ShowClaim(const ZephylText& userId, const Campaigns& campaigns, int32_t index, OnClaimCompleted onClaimCompleted,
                                 OnPopupClosed onClosed) {
    Show(userId, campaigns, index, ActionType::Claim, std::move(onClaimCompleted), std::move(onClosed));
}

void ZephylPromoPopup::Show(const ZephylText& userId, const Campaigns& campaigns, int32_t index, ActionType actionType,
                            OnClaimCompleted onClaimCompleted, OnPopupClosed onClosed) {
    // A list of three takes indexes 0 to 2; index 3, or a null entry, leaves the popup as it was,
    // and `onClosed` is neither kept nor run.
    if (!campaigns || index < 0 || size_t(index) >= campaigns->size() || !(*campaigns)[size_t(index)]) {
        engine::Log::Error("ZephylPromoPopup: no campaign at index " + std::to_string(index) + " to show.");
        return;
    }
    // Done before `_browser` is replaced below: after a change of orientation nothing later would
    // release the old browser, and in the same orientation Configure would warn about the missing
    // Release.
    if (auto* open = _browser.lock(); open && open->configured()) open->Release();   // shown again while open
    ZephylEvents::SendEvent(PopupEvent(true, campaigns));
    ZephylPopup::Show(std::move(onClosed));
    if (!isOpen()) return;
    _userId = userId;
    _campaigns = campaigns;
    _actionType = actionType;
    _onClaimCompleted = std::move(onClaimCompleted);
    const bool portrait = PortraitPresentation();
    _actionButtons = portrait ? &portraitActionButtons : &landscapeActionButtons;
    if (auto* accept = _actionButtons->AcceptButton.lock()) accept->gameObject().SetActive(actionType == ActionType::Accept);
    _claimClick = {};
    if (auto* claim = _actionButtons->ClaimButton.lock()) {
        claim->gameObject().SetActive(actionType == ActionType::Claim);
        if (auto* button = actionType == ActionType::Claim ? claim->gameObject().GetComponent<ZephylButton>() : nullptr) {
            button->onClick().Clear();
            _claimClick = button->onClick().Add([this] { OnClaimPressed(); });
        }
    }
    // The browser's Configure does not call back for the starting campaign, so its content is set
    // here.
    SetCampaignContent(index, true);
    _browser = portrait ? portraitBrowser : landscapeBrowser;
    if (auto* browser = _browser.lock()) browser->Configure(this, campaigns, index);
}

void ZephylPromoPopup::SetCampaignContent(int32_t index, bool reloadMedia) {
    if (!_campaigns || index < 0 || size_t(index) >= _campaigns->size()) return;
    // Show checked the starting entry alone, so browsing can reach a null one: the texts are then
    // emptied, the media is stopped, and claim and terms presses do nothing.
    _campaign = (*_campaigns)[size_t(index)];
    if (reloadMedia) ConfigureMediaContent(_campaign);
    const ZephylText name = _campaign ? _campaign->campaignName() : std::nullopt;
    const ZephylText description = _campaign ? _campaign->campaignDescription() : std::nullopt;
    SetText(landscapeCampaignName, name);
    SetText(portraitCampaignName, name);
    SetText(landscapeCampaignDescription, description);
    SetText(portraitCampaignDescription, description);
}

void ZephylPromoPopup::OnClaimPressed() {
    auto* claim = _actionButtons ? _actionButtons->ClaimButton.lock() : nullptr;
    if (!claim || !_campaign) return;
    // Locked again when the answer comes, so a popup destroyed meanwhile is skipped, while the
    // copied completion still runs, even if a later Show has replaced `_onClaimCompleted`.
    engine::Ref<ZephylPromoPopup> self = this;
    // If the user claims one campaign and browses to another before the answer, the ids differ and
    // the popup stays open. When they match and the view has nothing to animate, Hide runs the
    // closed callback before `onClaimed`.
    claim->Claim(_userId, _campaign,
                 [self, onClaimed = _onClaimCompleted](const std::shared_ptr<ZephylCampaignReward>& reward, ZephylConnectResponseCode code,
                                                        const std::string& message) {
                     // Hidden only when the prize is the campaign still on screen.
                     if (auto* popup = self.lock(); popup && code == ZephylConnectResponseCode::IOk && reward && popup->_campaign &&
                                                    reward->id() == popup->_campaign->id())
                         popup->Hide();
                     if (onClaimed) onClaimed(reward, code, message);
                 });
}

void ZephylPromoPopup::OnShowTerms() {
    if (_campaign) OnShowTerms(_campaign->termsAndConditions(), nullptr);
}

void ZephylPromoPopup::OnHidden() {
    if (!enabled()) return;
    // Sent while `_campaigns` is still the list of this showing, since the closed callback may
    // show another.
    ZephylEvents::SendEvent(PopupEvent(false, _campaigns));
    if (auto* browser = _browser.lock()) browser->Release();
    _claimClick = {};
    ZephylMediaPopup::OnHidden();   // last: its closed callback may show this popup again
}

} // namespace QuillfenZephylSDK
