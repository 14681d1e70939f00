#pragma once
// What the landscape and portrait history rows share: the campaign's logo and name, the
// redeem button (its caption says whether the prize was already redeemed; it opens the prize
// either way) and the terms button.
#include "ZephylSDK/ui/popups/history/ZephylCampaignHistoryItemBase.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <string>

namespace engine { class GameObject; class Label; }

namespace QuillfenZephylSDK {

class ZephylButton;
class ZephylImageViewBase;

class ZephylCampaignHistoryItemCommon : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> _logoContainer;
    engine::Ref<ZephylImageViewBase> _logoImageView;
    engine::Ref<engine::Label> _campaignNameText;
    engine::Ref<ZephylButton> _redeemButton;
    engine::Ref<engine::Label> _redeemButtonText;
    engine::Ref<ZephylButton> _termsAndConditionsButton;

    virtual void Configure(const ZephylCampaignHistoryItemData* data);   // null: an argument error naming "data"
    virtual void Release();
    virtual void UpdateLogo(const std::shared_ptr<ZephylCampaignHistory>& entry);
    virtual void UpdateCampaignNameText(const std::shared_ptr<ZephylCampaignHistory>& entry);
    virtual void UpdateRedeemButton(const ZephylCampaignHistoryItemData& data);
    virtual void UpdateTermsAndConditionsButton(const ZephylCampaignHistoryItemData& data);

    // Shows the entry's logo in `view`, with `container` shown iff the entry has one; true
    // when the view is loading it. Either part may be absent.
    static bool ConfigureLogo(engine::GameObject* container, ZephylImageViewBase* view, const std::shared_ptr<ZephylCampaignHistory>& entry);
    // The entry's end, shown in local time: short time, " - ", short date.
    static std::string GetExpiration(const ZephylCampaignHistory& entry);

private:
    engine::Ref<ZephylImageViewBase> _activeLogoImageView;
    engine::Subscription _redeemClick, _termsClick;
};

} // namespace QuillfenZephylSDK
