#pragma once
// Browsing the older promotion popup's campaigns: previous and next wrap around, a swipe to
// the left goes to the next campaign, the page dots mark the one shown. With one campaign
// there is nothing to browse: the buttons hide and the dots show none.
#include "ZephylSDK/core/ZephylConnect.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine { class GameObject; }

namespace QuillfenZephylSDK {

class ZephylGestureDetector;
class ZephylPositionIndicatorList;
class ZephylPromoPopup;
struct ZephylGesture;

class ZephylPromoPopupBrowser : public engine::Behaviour {
public:
    struct BrowsingButtons {
        engine::Ref<engine::GameObject> Previous;   // pressing an SDK button on it browses back
        engine::Ref<engine::GameObject> Next;
    };

    // More campaigns than this are browsed without page dots (one dot each would not fit).
    static constexpr int MaxPageDots = 100;

    engine::Ref<ZephylGestureDetector> _gestureDetector;
    BrowsingButtons _browsingButtons;
    engine::Ref<ZephylPositionIndicatorList> _positionIndicatorList;

    virtual void Configure(ZephylPromoPopup* promoPopup, const ZephylConnect::List<ZephylCampaign>& campaigns, int32_t index);
    virtual void Release();
    virtual void OnBrowseToPrevious();
    virtual void OnBrowseToNext();

    int32_t currentCampaignIndex() const { return _currentCampaignIndex; }
    bool configured() const { return _configured; }

protected:
    void Awake() override;

private:
    int Count() const { return _campaigns ? int(_campaigns->size()) : 0; }
    void BrowseTo(int32_t index);
    void OnGestureDetected(const ZephylGesture& gesture);

    engine::Ref<ZephylPromoPopup> _promoPopup;
    ZephylConnect::List<ZephylCampaign> _campaigns;
    int32_t _currentCampaignIndex = -1;
    bool _configured = false;
    engine::Subscription _previousClick, _nextClick, _gesture;
};

} // namespace QuillfenZephylSDK
