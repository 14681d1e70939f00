/*
 * Keeps an index into the campaign list and turns button clicks and swipes into SetCampaign calls
 * on the popup content. Both inputs share one path: a swipe presses the matching button, whose
 * listener from Awake picks the neighbour and hands it to SetCampaignIndex. Configure opens a
 * session and Release ends it. The swipe subscription lives for one session, while the button
 * subscriptions are kept across sessions.
 */
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignPromotionPopupBrowser.h"

#include "ZephylSDK/core/util/SceneObjectUtils.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignPromotionPopupContent.h"
#include "ZephylSDK/ui/widgets/ZephylButton.h"
#include "ZephylSDK/ui/widgets/ZephylGestureDetector.h"
#include "ZephylSDK/ui/widgets/ZephylPositionIndicatorList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace QuillfenZephylSDK {

void ZephylCampaignPromotionPopupBrowser::Awake() {
    _previousClick = SetupButton(_previousButton.lock(), [this] { OnBrowseToPrevious(); });
    _nextClick = SetupButton(_nextButton.lock(), [this] { OnBrowseToNext(); });
}

void ZephylCampaignPromotionPopupBrowser::OnDestroy() {
    // Release has already run if the session was ended normally, so it is called here only for one
    // still open.
    if (_configured) Release();
}

engine::Subscription ZephylCampaignPromotionPopupBrowser::SetupButton(ZephylButton* button, std::function<void()> onClick) {
    if (!button) return {};
    button->onClick().Clear();
    return button->onClick().Add(std::move(onClick));
}

void ZephylCampaignPromotionPopupBrowser::SetButtonActive(ZephylButton* button, bool active) {
    if (button) button->gameObject().SetActive(active);
}

void ZephylCampaignPromotionPopupBrowser::Configure(ZephylCampaignPromotionPopupContent* popupContent,
                                                    const ZephylConnect::List<ZephylCampaign>& campaigns, int32_t startingCampaignIndex) {
    // The old session has to end first, so that the dots are released before they are configured
    // again and the old swipe subscription is dropped.
    if (_configured) {
        engine::Log::Warning("Called Configure without having called Release since the last Configure call.");
        Release();
    }
    _popupContent = popupContent;
    _campaigns = campaigns;
    _campaignIndex = startingCampaignIndex;
    const int count = Count();
    if (auto* dots = _positionIndicatorList.lock()) {
        dots->Configure(startingCampaignIndex, count);
        dots->gameObject().SetActive(count > 1);
    }
    if (auto* swipe = _swipeDetector.lock())
        _swipe = swipe->OnGestureDetected.Add([this](const ZephylGesture& gesture) { OnGestureDetected(gesture); });
    UpdateButtons();
    _configured = true;
}

// The list, index and content reference stay as they are; the next Configure overwrites them.
void ZephylCampaignPromotionPopupBrowser::Release() {
    if (auto* dots = _positionIndicatorList.lock()) dots->Release();
    _swipe = {};
    _configured = false;
}

void ZephylCampaignPromotionPopupBrowser::UpdateButtons() {
    const bool browsable = Count() > 1;
    SetButtonActive(_previousButton.lock(), browsable);
    SetButtonActive(_nextButton.lock(), browsable);
}

void ZephylCampaignPromotionPopupBrowser::OnBrowseToPrevious() {
    const int count = Count();
    if (count == 0) return;
    // With 3 campaigns, index 0 goes to 2 and index 2 goes to 1.
    SetCampaignIndex(_campaignIndex <= 0 ? count - 1 : _campaignIndex - 1);
}

void ZephylCampaignPromotionPopupBrowser::OnBrowseToNext() {
    const int count = Count();
    if (count == 0) return;
    // With 3 campaigns, index 2 gives (2 + 1) % 3 = 0. The zero check above also keeps the modulo
    // from dividing by zero.
    SetCampaignIndex((_campaignIndex + 1) % count);
}

void ZephylCampaignPromotionPopupBrowser::SetCampaignIndex(int32_t index) {
    _campaignIndex = index;
    if (auto* dots = _positionIndicatorList.lock()) dots->SetCurrentPosition(index);
    if (auto* content = _popupContent.lock()) content->SetCampaign(index);
}

void ZephylCampaignPromotionPopupBrowser::OnGestureDetected(const ZephylGesture& gesture) {
    if (gesture.Type != ZephylGestureType::Swipe || Count() <= 1 || !gesture.Gesture) return;
    // The press takes the tap's own road, the button's press event included.
    ZephylButton* button = gesture.Gesture->Swipe.x < 0 ? _nextButton.lock() : _previousButton.lock();
    if (button) SceneObjectUtils::SimulateButtonPress(&button->gameObject());
}

} // namespace QuillfenZephylSDK
