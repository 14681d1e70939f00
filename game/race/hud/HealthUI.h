#pragma once
// The health bar of the race screen: the player's health as a fill and a percentage, sliding
// to each new value; at a fifth or less it turns red and flashes.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace Korvella::Core {

class Car;

class HealthUI final : public engine::Behaviour {
public:
    static inline engine::Ref<HealthUI> instance;

    engine::Ref<Car> player;
    engine::Ref<engine::Image> healthFill;
    engine::Ref<engine::Label> healthText;
    engine::Ref<engine::RectTransform> container;
    engine::AnimationCurve scalePopCurve = engine::AnimationCurve::EaseInOut(0, 1.3f, 1, 1);
    float fullHealth = 100, health = 100, t = 1, flashElapsedTime = 0;
    bool hasCar = false;

    // The percentage shown for a health: 99.9 of 100 gives "99%".
    static std::string Percent(float health, float fullHealth);

    void Start() override { instance = this; }
    void Update() override;

    void SetCar(Car& car, float eventFullHealth);
    void RemoveCar();
    void DisplayHealth(float value);
    void ToggleFlash(bool forceOn);

private:
    engine::Routine UpdateHealth(float from, float to);

    engine::RoutineHandle updateHealthRoutine_;
    engine::Subscription healthChanged_;
};

} // namespace Korvella::Core
