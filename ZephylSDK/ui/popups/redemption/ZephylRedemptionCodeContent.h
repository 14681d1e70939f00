#pragma once
// The redemption code: copied to the clipboard as soon as it shows, and shown in its label;
// its button opens the prize's link like the URL content.
#include "ZephylSDK/ui/popups/redemption/ZephylRedemptionContent.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine { class Label; }

namespace QuillfenZephylSDK {

class ZephylButton;

class ZephylRedemptionCodeContent : public ZephylRedemptionContent {
public:
    engine::Ref<engine::Label> _codeText;
    engine::Ref<ZephylButton> _redeemButton;

    void Configure(const std::shared_ptr<IZephylReward>& reward) override;
    void Release() override { _reward.reset(); }

protected:
    void Awake() override;

private:
    std::shared_ptr<IZephylReward> _reward;
    engine::Subscription _redeemClick;
};

} // namespace QuillfenZephylSDK
