/*
 * Update looks for the player's car and hands a new one to SetCar, which subscribes to its health
 * event. That event starts a 0.2 s routine that calls DisplayHealth every frame, and DisplayHealth
 * keeps the shown value in health and its share of the full health in t. Update reads t to decide
 * whether to blink the fill.
 */
#include "game/race/hud/HealthUI.h"

#include "engine/core/Time.h"
#include "game/menus/MenuWidgets.h"
#include "game/race/Car.h"

#include <cmath>

namespace Korvella::Core {

std::string HealthUI::Percent(float value, float full) {
    return std::to_string(int(std::floor(value / full * 100))) + "%";
}

void HealthUI::SetCar(Car& car, float eventFullHealth) {
    player = &car;
    hasCar = true;
    fullHealth = eventFullHealth;
    health = car.health;
    engine::Ref<Car> bound = &car;
    healthChanged_ = car.OnHealthChanged.Add([this, bound] {
        auto* c = bound.lock();
        if (!c) return;
        updateHealthRoutine_.Stop();
        // Starts from the value on screen, so a hit during a slide causes no jump: 100 falling to
        // 80, hit again at 90, runs from 90 to the car's new health.
        updateHealthRoutine_ = StartRoutine(UpdateHealth(health, c->health));
        StartRoutine(MenuWidgets::CurvePop(container, scalePopCurve, 0.3f, MenuWidgets::Clock::Game));
    });
    DisplayHealth(health);
}

void HealthUI::RemoveCar() {
    hasCar = false;
    healthChanged_.Reset();
}

void HealthUI::DisplayHealth(float value) {
    if (!hasCar || fullHealth <= 0) return;
    health = value;
    t = value / fullHealth;
    if (auto* label = healthText.lock()) label->text = Percent(value, fullHealth);
    if (auto* fill = healthFill.lock()) {
        fill->fillAmount = t;
        fill->color = t <= 0.2f ? engine::Color{1, 0, 0, 1} : engine::Color{0, 1, 0, 1};
    }
    // A blink may have left the fill off, so it is forced on once the share is above a fifth.
    if (t > 0.2f) ToggleFlash(true);
}

void HealthUI::ToggleFlash(bool forceOn) {
    auto* fill = healthFill.lock();
    if (!fill) return;
    fill->SetEnabled(forceOn ? true : !fill->enabled());
}

void HealthUI::Update() {
    // The player's car does not bind the bar itself: the bar binds each race's player car it
    // finds, also after the car it followed went with its scene.
    if (Car::hasPlayer)
        if (auto* car = Car::player.lock(); car && car != player.lock()) SetCar(*car, car->fullHealth);
    if (!hasCar || t > 0.2f) return;
    flashElapsedTime += engine::Time::deltaTime;
    if (flashElapsedTime > 0.25f) {
        ToggleFlash(false);
        flashElapsedTime = 0;
    }
}

engine::Routine HealthUI::UpdateHealth(float from, float to) {
    for (float elapsed = 0; elapsed < 0.2f; elapsed += engine::Time::deltaTime) {
        DisplayHealth(from + (to - from) * (elapsed / 0.2f));
        co_await engine::NextFrame{};
    }
    DisplayHealth(to);
}

} // namespace Korvella::Core
