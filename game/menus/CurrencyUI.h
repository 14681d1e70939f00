#pragma once
// One counter of the currency bar: follows the bank coins, the race's coins or the stars,
// counts its label towards each new value in coarse steps and pops its icon on a change.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <array>

namespace Korvella::Core {

enum class Currency { Coins = 0, EventCoins = 1, Stars = 2 };

class CurrencyUI final : public engine::Behaviour {
public:
    Currency currency = Currency::Coins;
    engine::Ref<engine::Label> currencyText;
    engine::Ref<engine::RectTransform> currencyImageRect;
    float animationDuration = 0.075f;
    float stayScaledFor = 0.55f;
    float currencyTime = 0;
    bool isScaled = false;
    int displayAmount = 0;
    int actualAmount = 0;

    // The counting steps, largest first.
    static constexpr std::array<int, 9> increments{501, 201, 101, 51, 21, 14, 8, 6, 3};

    // One counting step from `from` towards `to`: the largest step strictly below the distance, else 1.
    static int IntChangeAmount(int from, int to);

    void OnCurrencyAmountUpdated(int amount);

    void Start() override;
    void OnDisable() override;
    void Update() override;

private:
    void Subscribe();
    int CurrentAmount() const;
    void Show();
    engine::Routine Pop();
    engine::Routine ScaleIcon(float from, float to);
    void SetIconScale(float s);
    engine::Subscription subscription_;
    bool started_ = false;
};

} // namespace Korvella::Core
