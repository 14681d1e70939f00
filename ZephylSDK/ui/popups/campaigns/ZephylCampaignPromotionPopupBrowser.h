#pragma once
// Browsing the promotion popup's campaigns: previous and next buttons that wrap around, page
// dots, and horizontal swipes (a swipe to the left goes to the next campaign). With one
// campaign there is nothing to browse: no buttons, no dots, swipes do nothing.
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignPromotionPopupBrowserBase.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <functional>

namespace QuillfenZephylSDK {

class ZephylButton;
class ZephylGestureDetector;
class ZephylPositionIndicatorList;
struct ZephylGesture;

class ZephylCampaignPromotionPopupBrowser : public ZephylCampaignPromotionPopupBrowserBase {
public:
    engine::Ref<ZephylButton> _previousButton;
    engine::Ref<ZephylButton> _nextButton;
    engine::Ref<ZephylPositionIndicatorList> _positionIndicatorList;
    engine::Ref<ZephylGestureDetector> _swipeDetector;

    void Configure(ZephylCampaignPromotionPopupContent* popupContent, const ZephylConnect::List<ZephylCampaign>& campaigns,
                   int32_t startingCampaignIndex) override;
    void Release() override;

    virtual void UpdateButtons();
    virtual void OnBrowseToPrevious();
    virtual void OnBrowseToNext();
    virtual void SetCampaignIndex(int32_t index);
    virtual void OnGestureDetected(const ZephylGesture& gesture);

    int32_t campaignIndex() const { return _campaignIndex; }
    bool configured() const { return _configured; }

    // Clears the button's press listeners and adds `onClick`; nothing for a missing button.
    static engine::Subscription SetupButton(ZephylButton* button, std::function<void()> onClick);
    static void SetButtonActive(ZephylButton* button, bool active);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int Count() const { return _campaigns ? int(_campaigns->size()) : 0; }

    engine::Ref<ZephylCampaignPromotionPopupContent> _popupContent;
    ZephylConnect::List<ZephylCampaign> _campaigns;
    int32_t _campaignIndex = -1;
    bool _configured = false;
    engine::Subscription _previousClick, _nextClick, _swipe;
};

} // namespace QuillfenZephylSDK
