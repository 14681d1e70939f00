#pragma once
// The showcase popup's content: the list of showcase entries and one accept button.
#include "ZephylSDK/core/ZephylConnect.h"
#include "ZephylSDK/ui/popups/ZephylPopupContentBase.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <functional>

namespace QuillfenZephylSDK {

class ZephylButton;
class ZephylCampaignShowcaseList;

struct ZephylCampaignShowcasePopupContentData {
    ZephylConnect::List<ZephylCampaignShowcaseData> CampaignShowcase;
    std::function<void()> OnAccept;
};

class ZephylCampaignShowcasePopupContent : public ZephylPopupContentBase<ZephylCampaignShowcasePopupContentData> {
public:
    using Data = ZephylCampaignShowcasePopupContentData;

    engine::Ref<ZephylCampaignShowcaseList> _list;
    engine::Ref<ZephylButton> _acceptButton;

    // A null record is an argument error naming "data".
    void Configure(const std::shared_ptr<Data>& data) override;
    void Release() override;
    std::optional<ZephylEvent> CreateConfigureEvent(const std::shared_ptr<Data>& data) override;
    std::optional<ZephylEvent> CreateReleaseEvent() override;

protected:
    void Awake() override;

private:
    ZephylConnect::List<ZephylCampaignShowcaseData> _campaignShowcase;
    std::function<void()> _onAccept;
    engine::Subscription _acceptClick;
};

} // namespace QuillfenZephylSDK
