#pragma once
#include "ZephylSDK/ui/media/ZephylInGameRewardViewBase.h"
#include "engine/core/Object.h"

namespace engine { class Label; }

namespace QuillfenZephylSDK {

class ZephylImageView;

class ZephylInGameRewardView : public ZephylInGameRewardViewBase {
public:
    engine::Ref<ZephylImageView> _currencyIconView;
    engine::Ref<engine::Label> _currencyAmountText;

    // A null reward is an argument error naming "reward".
    void Configure(const std::shared_ptr<ZephylInGameRewardData>& reward) override;
    void Release() override;
};

} // namespace QuillfenZephylSDK
