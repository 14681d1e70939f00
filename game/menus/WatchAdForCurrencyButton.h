#pragma once
// The label of the garage's watch-video button: the reward it pays.
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/race/BuyOption.h"

namespace Korvella::Core {

class WatchAdForCurrencyButton final : public engine::Behaviour {
public:
    engine::Ref<engine::Label> titleText, amountText;
    engine::Ref<engine::Image> currencyIcon;
    std::shared_ptr<engine::Sprite> coinSprite, gemSprite;
    BuyOption buyOption = BuyOption::Coins;

    void Init(BuyOption option);
    void OnClick() {}
};

} // namespace Korvella::Core
