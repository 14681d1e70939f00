/*
 * Writes the reward for the chosen currency as a signed amount with its icon, taking the figure
 * from the game data and showing "+0" when there is no save system.
 */
#include "game/menus/WatchAdForCurrencyButton.h"

#include "game/core/save/SaveSystem.h"
#include "game/core/util/ArgumentOutOfRangeError.h"

namespace Korvella::Core {

void WatchAdForCurrencyButton::Init(BuyOption option) {
    buyOption = option;
    auto* save = Save::SaveSystem::instance.lock();
    auto show = [this](const std::shared_ptr<engine::Sprite>& sprite, int reward) {
        if (auto* icon = currencyIcon.lock(); icon && sprite) icon->sprite = sprite;
        if (auto* text = amountText.lock()) text->text = "+" + std::to_string(reward);
    };
    switch (option) {
    case BuyOption::Ad:
    // These options have no amount to show, so the label and icon keep their earlier content.
    case BuyOption::Progression: break;
    case BuyOption::Gems: show(gemSprite, save ? save->gameData->gemsWatchAdReward : 0); break;
    case BuyOption::Coins: show(coinSprite, save ? save->gameData->coinWatchAdReward : 0); break;
    default: throw ArgumentOutOfRangeError("buyOption");
    }
}

} // namespace Korvella::Core
