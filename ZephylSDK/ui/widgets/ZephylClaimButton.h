#pragma once
// Claims a campaign's prize through the facade, with the request button's spinner running.
#include "ZephylSDK/core/ZephylConnect.h"
#include "engine/core/Component.h"

#include <memory>

namespace QuillfenZephylSDK {

class ZephylButton;
class ZephylRequestButton;

class ZephylClaimButton : public engine::Behaviour {
public:
    ZephylButton* Button() const { return _button; }

    // `onClaimed` (may be empty) receives the facade's claim result.
    virtual void Claim(const ZephylText& userId, std::shared_ptr<ZephylCampaign> campaign, ZephylConnect::OnClaimCampaignCompleted onClaimed);

protected:
    void Awake() override;

private:
    ZephylButton* _button = nullptr;
    ZephylRequestButton* _requestButton = nullptr;
};

} // namespace QuillfenZephylSDK
