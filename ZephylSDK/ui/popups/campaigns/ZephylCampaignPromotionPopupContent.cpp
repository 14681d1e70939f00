/*
 * Draws one campaign of a list into the popup's views and ties the buttons to that campaign. The
 * static factories build a data record for one of the two modes, and Configure copies it into the
 * fields. From then on each change of campaign goes through SetCampaign to UpdateContent, which
 * looks up the campaign once and passes it to the media, reward, text and button steps. Click
 * listeners hold the campaign they were made for, so they are rebuilt on each update.
 */
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignPromotionPopupContent.h"

#include "ZephylSDK/ui/media/ZephylInGameRewardView.h"
#include "ZephylSDK/ui/media/ZephylMediaViewBase.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignPromotionPopupBrowserBase.h"
#include "ZephylSDK/ui/widgets/ZephylButton.h"
#include "ZephylSDK/ui/widgets/ZephylClaimButton.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"

namespace QuillfenZephylSDK {

using Data = ZephylCampaignPromotionPopupContentData;

namespace {

// Fills the fields both modes share. The callback of the other mode stays empty, since each
// factory sets only its own after this returns.
std::shared_ptr<Data> Make(const ZephylText& userId, const Data::CampaignList& campaigns, int32_t startingCampaignIndex,
                           ZephylCampaignPromotionPopupActionButtonType type, Data::OnTermsCallback onTermsAndConditions) {
    auto data = std::make_shared<Data>();
    data->UserId = userId;
    data->Campaigns = campaigns;
    data->StartingCampaignIndex = startingCampaignIndex;
    data->ActionButtonType = type;
    data->OnTermsAndConditions = std::move(onTermsAndConditions);
    return data;
}

} // namespace

std::shared_ptr<Data> Data::Accept(const ZephylText& userId, const CampaignList& campaigns, int32_t startingCampaignIndex,
                                   OnAcceptCallback onAccept, OnTermsCallback onTermsAndConditions) {
    auto data = Make(userId, campaigns, startingCampaignIndex, ZephylCampaignPromotionPopupActionButtonType::Accept, std::move(onTermsAndConditions));
    data->OnAccept = std::move(onAccept);
    return data;
}

std::shared_ptr<Data> Data::Claim(const ZephylText& userId, const CampaignList& campaigns, int32_t startingCampaignIndex,
                                  ZephylConnect::OnClaimCampaignCompleted onClaimCompleted, OnTermsCallback onTermsAndConditions) {
    auto data = Make(userId, campaigns, startingCampaignIndex, ZephylCampaignPromotionPopupActionButtonType::Claim, std::move(onTermsAndConditions));
    data->OnClaimCompleted = std::move(onClaimCompleted);
    return data;
}

// The fields are copied before the browser gets a pointer to this content, so a call back into
// SetCampaign would already find the new list. ZephylCampaignPromotionPopupBrowser::Configure
// makes no such call, so the closing UpdateContent is what draws the first campaign.
void ZephylCampaignPromotionPopupContent::Configure(const std::shared_ptr<Data>& data) {
    if (!data) throw ZephylArgumentNullError("data");
    ZephylPopupContentBase::Configure(data);
    _userId = data->UserId;
    _campaigns = data->Campaigns;
    _currentCampaignIndex = data->StartingCampaignIndex;
    _actionButtonType = data->ActionButtonType;
    _onAccept = data->OnAccept;
    _onClaimCompleted = data->OnClaimCompleted;
    _onTermsAndConditions = data->OnTermsAndConditions;
    if (auto* browser = _browser.lock()) browser->Configure(this, _campaigns, data->StartingCampaignIndex);
    UpdateContent();
}

// Releases the views and the browser but keeps _campaigns, which CreateReleaseEvent reads.
void ZephylCampaignPromotionPopupContent::Release() {
    ZephylPopupContentBase::Release();
    if (auto* media = _mediaView.lock()) media->Release();
    if (auto* reward = _inGameRewardView.lock()) reward->Release();
    if (auto* browser = _browser.lock()) browser->Release();
}

std::optional<ZephylEvent> ZephylCampaignPromotionPopupContent::CreateConfigureEvent(const std::shared_ptr<Data>& data) {
    // A null record is reported with a default list here; the argument error for it is raised in
    // Configure.
    return OpenPopupContentEventFor("ZephylCampaignPromotionPopup", data ? data->Campaigns : decltype(Data::Campaigns)());
}

std::optional<ZephylEvent> ZephylCampaignPromotionPopupContent::CreateReleaseEvent() {
    return ClosePopupContentEventFor("ZephylCampaignPromotionPopup", _campaigns);
}

std::shared_ptr<ZephylCampaign> ZephylCampaignPromotionPopupContent::CurrentCampaign() const {
    if (!_campaigns) return nullptr;
    // A list of 3 accepts 0 to 2, while 3 or the initial -1 throws. An empty list throws for every
    // index, unlike a null list, which gives a null campaign. The sign is tested before the cast
    // because size_t cannot hold a negative value.
    if (_currentCampaignIndex < 0 || size_t(_currentCampaignIndex) >= _campaigns->size())
        throw std::out_of_range("Index was out of range. Must be non-negative and less than the size of the collection. (Parameter 'index')");
    return (*_campaigns)[size_t(_currentCampaignIndex)];
}

void ZephylCampaignPromotionPopupContent::SetCampaign(int32_t index) {
    _currentCampaignIndex = index;
    UpdateContent();
}

// CurrentCampaign comes first, so an index outside the list throws before any view has been
// touched. A null campaign is passed on, and the text and reward steps handle it by blanking or
// hiding.
void ZephylCampaignPromotionPopupContent::UpdateContent() {
    auto campaign = CurrentCampaign();
    UpdateMediaView(campaign);
    UpdateInGameRewardView(campaign);
    UpdateTexts(campaign);
    UpdateButtons(campaign);
}

void ZephylCampaignPromotionPopupContent::UpdateMediaView(const std::shared_ptr<ZephylCampaign>& campaign) {
    auto* media = _mediaView.lock();
    if (!media) return;
    media->Release();   // the previous campaign's picture or video goes first
    media->Configure(campaign);
}

void ZephylCampaignPromotionPopupContent::UpdateInGameRewardView(const std::shared_ptr<ZephylCampaign>& campaign) {
    auto* view = _inGameRewardView.lock();
    if (!view) return;
    // A null campaign and a campaign without a reward both end in the hiding branch below.
    auto reward = campaign ? campaign->inGameRewardForRedemption() : nullptr;
    if (reward) {
        // An earlier campaign without a reward may have switched the view off, so it is switched
        // on again here.
        view->gameObject().SetActive(true);
        view->Configure(reward);
    } else {
        // The view is released as well as hidden, so it does not stay configured with the previous
        // campaign's reward.
        view->Release();
        view->gameObject().SetActive(false);
    }
}

void ZephylCampaignPromotionPopupContent::UpdateTexts(const std::shared_ptr<ZephylCampaign>& campaign) {
    // Without a campaign the label is blanked, so the previous campaign's name does not linger.
    if (auto* name = _campaignNameText.lock()) name->text = campaign ? TextOrEmpty(campaign->campaignName()) : std::string();
    if (auto* description = _campaignDescriptionText.lock())
        description->text = campaign ? TextOrEmpty(campaign->campaignDescription()) : std::string();
}

void ZephylCampaignPromotionPopupContent::UpdateButtons(const std::shared_ptr<ZephylCampaign>& campaign) {
    UpdateAcceptButton(campaign);
    UpdateClaimButton(campaign);
    UpdateTermsAndConditionsButton(campaign);
}

void ZephylCampaignPromotionPopupContent::UpdateAcceptButton(const std::shared_ptr<ZephylCampaign>& campaign) {
    auto* button = _acceptButton.lock();
    if (!button) return;
    // Only visibility depends on the mode. The listener below is added in claim mode too, where
    // the record built by Claim leaves _onAccept empty.
    button->gameObject().SetActive(_actionButtonType == ZephylCampaignPromotionPopupActionButtonType::Accept);
    // The listener captures its campaign, so one left over from an earlier update would report a
    // campaign no longer on screen. Clear also drops listeners that other code has added to this
    // button.
    button->onClick().Clear();
    _acceptClick = button->onClick().Add([this, campaign] {
        auto onAccept = _onAccept;   // the callback may hide this popup
        if (onAccept) onAccept(campaign);
    });
}

// The whole claim widget is shown or hidden, but the click is taken from its inner button. If
// there is no inner button, the visibility is still set and nothing is wired.
void ZephylCampaignPromotionPopupContent::UpdateClaimButton(const std::shared_ptr<ZephylCampaign>& campaign) {
    auto* claim = _claimButton.lock();
    if (!claim) return;
    claim->gameObject().SetActive(_actionButtonType == ZephylCampaignPromotionPopupActionButtonType::Claim);
    auto* inner = claim->Button();
    if (!inner) return;
    inner->onClick().Clear();
    // The listener looks the widget up through a reference on each click and does nothing once it
    // is gone. The campaign is fixed when the listener is made, while the user id and completion
    // callback are read from the fields at click time.
    engine::Ref<ZephylClaimButton> claimRef = claim;
    _claimClick = inner->onClick().Add([this, claimRef, campaign] {
        if (auto* c = claimRef.lock()) c->Claim(_userId, campaign, _onClaimCompleted);
    });
}

void ZephylCampaignPromotionPopupContent::UpdateTermsAndConditionsButton(const std::shared_ptr<ZephylCampaign>& campaign) {
    auto* button = _termsAndConditionsButton.lock();
    if (!button) return;
    button->onClick().Clear();
    _termsClick = button->onClick().Add([this, campaign] {
        // Copied as in the accept listener: if the callback leads to a new Configure,
        // _onTermsAndConditions is overwritten while the call is still running.
        auto onTerms = _onTermsAndConditions;
        if (onTerms) onTerms(campaign);
    });
}

} // namespace QuillfenZephylSDK
