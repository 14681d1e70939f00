#pragma once
// The tints over a car's body and window: a red overlay that fades after a hit, a flash that
// quickens as health runs low, and green and cyan glows that fade after a heal or a nitro charge.
// It runs on real time and does nothing until `Init`; `Death` freezes it until `Restore`.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"

namespace Korvella::Core {

class Car;
class CarBody;

class CarDamageIndicator final : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> windowDamageSprite, windowFlashSprite, bodyDamageSprite, bodyFlashSprite;
    engine::Color damageColor{1, 0, 0, 1};
    float maxDamageAlpha = 0.5f;
    float flashThreshold = 0.5f;   // fraction of full health
    float slowFlashTime = 0.5f;
    float fastFlashTime = 0.1f;
    float damageFadeDuration = 1;
    engine::Color healthColor{0, 1, 0, 1};
    float maxHealthAlpha = 1;
    float healthFadeDuration = 1;
    float nitroFadeDuration = 1;
    engine::Color nitroColor{0, 1, 1, 1};
    float maxNitroAlpha = 1;

    // State.
    float elapsedTime = 0;
    float damageFadeElapsedTime = 0;
    bool flashOn = false;
    engine::Ref<Car> car;
    bool gotCar = false;
    float threshold = 0;   // health units
    float gainingHealthElapsedTime = 0;
    float gainingNitroElapsedTime = 0;
    bool isDead = false;

    // Puts the overlays over the body's body and window layers and returns the indicator.
    static CarDamageIndicator& Create(engine::GameObject& root, CarBody& body);

    // Once the car's body has its model.
    void Init(Car& owner);
    void TakeDamage() { damageFadeElapsedTime = damageFadeDuration; }
    void GainHealth() { gainingHealthElapsedTime = healthFadeDuration; }
    void GainNitro() { gainingNitroElapsedTime = nitroFadeDuration; }
    void Death();
    void Restore();
    void Flash();
    // One frame of `dt` real seconds.
    void Step(float dt);

    void Update() override;

private:
    engine::Ref<CarBody> body_;
};

} // namespace Korvella::Core
