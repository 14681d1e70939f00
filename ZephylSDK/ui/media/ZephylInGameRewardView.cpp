/*
 * Fills a reward row from an in-game currency record: the icon view gets the currency's name and a
 * callback that fetches its texture, and the label gets the amount as text. A widget that is gone
 * is skipped without affecting the other.
 */
#include "ZephylSDK/ui/media/ZephylInGameRewardView.h"

#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/core/records/ZephylInGameCurrencyData.h"
#include "ZephylSDK/ui/media/ZephylImageView.h"
#include "engine/platform/Culture.h"
#include "engine/ui/Label.h"

namespace QuillfenZephylSDK {

void ZephylInGameRewardView::Configure(const std::shared_ptr<ZephylInGameRewardData>& reward) {
    if (!reward) throw ZephylArgumentNullError("reward");
    auto currency = reward->currency();
    if (auto* icon = _currencyIconView.lock(); icon && currency) {
        // Captures the currency by value, so a fetch that runs after this method has returned does
        // not refer to a dead local.
        icon->Configure(currency->name(), [currency](const std::string& cookie, OnTextureGet onGet) {
            currency->GetIconTexture(cookie, std::move(onGet));
        });
    }
    if (auto* amount = _currencyAmountText.lock()) amount->text = engine::Culture::FormatN0(reward->currencyAmount());
}

void ZephylInGameRewardView::Release() {
    if (auto* icon = _currencyIconView.lock()) icon->Release();
}

} // namespace QuillfenZephylSDK
