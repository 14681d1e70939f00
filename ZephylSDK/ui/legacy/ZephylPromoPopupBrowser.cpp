/*
 * Steps through the popup's campaigns in a ring, driven by the previous and next buttons and by
 * swipes. Each input ends in BrowseTo, which records the index, moves the dots and has the popup
 * show that campaign. The buttons are wired once in Awake, while the gesture listener, the list
 * and the popup last from Configure to Release.
 */
#include "ZephylSDK/ui/legacy/ZephylPromoPopupBrowser.h"

#include "ZephylSDK/ui/legacy/ZephylPromoPopup.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignPromotionPopupBrowser.h"
#include "ZephylSDK/ui/widgets/ZephylButton.h"
#include "ZephylSDK/ui/widgets/ZephylGestureDetector.h"
#include "ZephylSDK/ui/widgets/ZephylPositionIndicatorList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace QuillfenZephylSDK {
namespace {

ZephylButton* ButtonOn(const engine::Ref<engine::GameObject>& object) {
    auto* o = object.lock();
    return o ? o->GetComponent<ZephylButton>() : nullptr;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (auto* o = object.lock()) o->SetActive(shown);
}

} // namespace

void ZephylPromoPopupBrowser::Awake() {
    _previousClick = ZephylCampaignPromotionPopupBrowser::SetupButton(ButtonOn(_browsingButtons.Previous), [this] { OnBrowseToPrevious(); });
    _nextClick = ZephylCampaignPromotionPopupBrowser::SetupButton(ButtonOn(_browsingButtons.Next), [this] { OnBrowseToNext(); });
}

void ZephylPromoPopupBrowser::Configure(ZephylPromoPopup* promoPopup, const ZephylConnect::List<ZephylCampaign>& campaigns, int32_t index) {
    if (_configured) {
        engine::Log::Warning("Called Configure without having called Release since the last Configure call.");
        // Must come before the assignments below, as Release clears the popup and the list.
        Release();
    }
    _promoPopup = promoPopup;
    _campaigns = campaigns;
    _currentCampaignIndex = index;
    const int count = Count();
    const bool browsable = count > 1;
    SetShown(_browsingButtons.Previous, browsable);
    SetShown(_browsingButtons.Next, browsable);
    // A list longer than MaxPageDots gets no dots, as does a single campaign, but the longer list
    // still has its buttons and swipes.
    if (auto* dots = _positionIndicatorList.lock()) dots->Configure(index, browsable && count <= MaxPageDots ? count : 0);
    if (auto* detector = _gestureDetector.lock())
        _gesture = detector->OnGestureDetected.Add([this](const ZephylGesture& gesture) { OnGestureDetected(gesture); });
    _configured = true;
}

void ZephylPromoPopupBrowser::Release() {
    if (auto* dots = _positionIndicatorList.lock()) dots->Release();
    _gesture = {};
    _promoPopup.reset();
    _campaigns.reset();
    _configured = false;
}

void ZephylPromoPopupBrowser::OnBrowseToPrevious() {
    const int count = Count();
    // Wraps at the start: with four campaigns, index 0 goes to 3 and index 2 to 1. A single
    // campaign is not loaded again.
    if (count > 1) BrowseTo(_currentCampaignIndex <= 0 ? count - 1 : _currentCampaignIndex - 1);
}

void ZephylPromoPopupBrowser::OnBrowseToNext() {
    const int count = Count();
    // Wraps at the end: with four campaigns, 3 + 1 reaches the count and gives 0.
    if (count > 1) BrowseTo(_currentCampaignIndex + 1 >= count ? 0 : _currentCampaignIndex + 1);
}

void ZephylPromoPopupBrowser::BrowseTo(int32_t index) {
    _currentCampaignIndex = index;
    if (auto* dots = _positionIndicatorList.lock()) dots->SetCurrentPosition(index);
    if (auto* popup = _promoPopup.lock()) popup->SetCampaignContent(index, true);
}

void ZephylPromoPopupBrowser::OnGestureDetected(const ZephylGesture& gesture) {
    if (gesture.Type != ZephylGestureType::Swipe || !gesture.Gesture) return;
    // A negative x moves forward and a positive x back; a purely vertical swipe, with x at 0,
    // matches neither branch.
    if (gesture.Gesture->Swipe.x < 0) OnBrowseToNext();
    else if (gesture.Gesture->Swipe.x > 0) OnBrowseToPrevious();
}

} // namespace QuillfenZephylSDK
