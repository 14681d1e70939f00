/*
 * Keeps a currency label and its icon in step with an amount held elsewhere. Start subscribes to
 * the source and shows the current amount; later events store a new target, towards which Update
 * moves the label one step per frame. Pop and Update share currencyTime, the time since the last
 * change, which decides how long the icon stays enlarged.
 */
#include "game/menus/CurrencyUI.h"

#include "engine/core/Time.h"
#include "engine/platform/Culture.h"
#include "game/core/GameManager.h"
#include "game/core/save/SaveSystem.h"
#include "game/core/util/ArgumentOutOfRangeError.h"
#include "game/core/util/EasingFunction.h"

#include <algorithm>
#include <cstdlib>

namespace Korvella::Core {

// The distance is taken in long long because it can exceed int. From 0 to 100 the label shows 51,
// 72, 93, 99, 100, without overshooting. `from` must differ from `to`, which Update checks first.
int CurrencyUI::IntChangeAmount(int from, int to) {
    long long d = std::llabs((long long)to - from);
    int step = 1;
    for (int inc : increments)
        if (inc < d) {
            step = inc;
            break;
        }
    return to > from ? from + step : from - step;
}

void CurrencyUI::Subscribe() {
    auto handler = [this](int amount) { OnCurrencyAmountUpdated(amount); };
    switch (currency) {
    case Currency::Coins:
        if (auto* save = Save::SaveSystem::instance.lock()) subscription_ = save->OnCoinAmountUpdated.Add(handler);
        break;
    case Currency::EventCoins:
        if (auto* gm = GameManager::instance.lock()) subscription_ = gm->OnEventCoinsUpdated.Add(handler);
        break;
    case Currency::Stars:
        if (auto* save = Save::SaveSystem::instance.lock()) subscription_ = save->OnStarsAmountUpdated.Add(handler);
        break;
    default: throw ArgumentOutOfRangeError("currency");
    }
}

int CurrencyUI::CurrentAmount() const {
    switch (currency) {
    case Currency::Coins: return Save::SaveSystem::instance ? Save::SaveSystem::instance->Coins() : 0;
    case Currency::EventCoins: return GameManager::instance ? GameManager::instance->EventCoins() : 0;
    case Currency::Stars: return Save::SaveSystem::instance ? Save::SaveSystem::instance->Stars() : 0;
    default: throw ArgumentOutOfRangeError("currency");
    }
}

// Subscribes once, when first active; a counter switched off stops following until made anew.
void CurrencyUI::Start() {
    if (started_) return;
    started_ = true;
    Subscribe();
    // Setting both amounts shows the balance at once instead of counting up from 0; Start then
    // calls Show itself, because Update redraws only on a difference.
    displayAmount = actualAmount = CurrentAmount();
    OnCurrencyAmountUpdated(actualAmount);
    Show();
}

void CurrencyUI::OnDisable() {
    if (currency != Currency::Coins && currency != Currency::EventCoins && currency != Currency::Stars)
        throw ArgumentOutOfRangeError("currency");
    subscription_ = {};
}

void CurrencyUI::OnCurrencyAmountUpdated(int amount) {
    actualAmount = amount;
    currencyTime = 0;
    // One pop runs at a time: isScaled blocks a second, and an amount arriving during the hold
    // lengthens it through currencyTime.
    if (!isScaled) StartRoutine(Pop());
}

void CurrencyUI::Show() {
    if (auto* label = currencyText.lock()) label->text = engine::Culture::FormatN0(displayAmount);
}

void CurrencyUI::Update() {
    if (currencyTime < 10) currencyTime += engine::Time::unscaledDeltaTime;
    if (displayAmount != actualAmount) {
        // Keeps the icon enlarged while the label is counting; the hold runs out only after the
        // label arrives.
        currencyTime = 0;
        displayAmount = IntChangeAmount(displayAmount, actualAmount);
        Show();
    }
}

void CurrencyUI::SetIconScale(float s) {
    if (auto* rect = currencyImageRect.lock()) rect->transform().localScale = glm::vec3(s);
}

engine::Routine CurrencyUI::ScaleIcon(float from, float to) {
    for (float t = 0; t < animationDuration;) {
        t += engine::Time::unscaledDeltaTime;
        // The clamp makes the last step land on `to`: frames of 0.03 s against 0.075 give the
        // fractions 0.4, 0.8 and 1.
        SetIconScale(EasingFunction::EaseOutQuad(from, to, std::clamp(t / animationDuration, 0.0f, 1.0f)));
        co_await engine::NextFrame{};
    }
}

engine::Routine CurrencyUI::Pop() {
    isScaled = true;
    co_await ScaleIcon(1, 1.4f);
    while (currencyTime < stayScaledFor) co_await engine::NextFrame{};
    co_await ScaleIcon(1.4f, 1);
    SetIconScale(1);
    isScaled = false;
}

} // namespace Korvella::Core
