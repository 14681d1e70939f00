/*
 * Creates a damage and a flash overlay for both body and window and drives them from one timer
 * step. The damage pair stays active while the car lives and is seen through its alpha; the flash
 * pair has a fixed alpha and is switched on and off. Create comes first, then Init once the
 * model's sprites are there; after that the timers set by hits, heals and nitro decide what Step
 * paints.
 */
#include "game/race/CarDamageIndicator.h"

#include "engine/core/Time.h"
#include "game/race/Car.h"
#include "game/race/CarBody.h"

namespace Korvella::Core {
namespace {

using engine::Mathf::Clamp01;

engine::SpriteRenderer& Overlay(const char* name, engine::Transform& over, int order) {
    auto& renderer = engine::GameObject::Create(name, &over).AddComponent<engine::SpriteRenderer>();
    renderer.sortingOrder = order;
    return renderer;
}

void Show(const engine::Ref<engine::SpriteRenderer>& r, bool shown) {
    if (auto* renderer = r.lock()) renderer->gameObject().SetActive(shown);
}

} // namespace

CarDamageIndicator& CarDamageIndicator::Create(engine::GameObject& root, CarBody& body) {
    auto& indicator = root.AddComponent<CarDamageIndicator>();
    indicator.body_ = &body;
    // The body's two layers and renderers must exist before this call.
    auto& bodyLayer = *body._bodyTransform.lock();
    auto& windowLayer = *body._windowTransform.lock();
    int bodyOrder = body.bodyRenderer->sortingOrder, windowOrder = body.windowRenderer->sortingOrder;
    indicator.bodyDamageSprite = &Overlay("Body Damage", bodyLayer, bodyOrder + 1);
    indicator.bodyFlashSprite = &Overlay("Body Flash", bodyLayer, bodyOrder + 1);
    indicator.windowDamageSprite = &Overlay("Window Damage", windowLayer, windowOrder + 1);
    indicator.windowFlashSprite = &Overlay("Window Flash", windowLayer, windowOrder + 1);
    return indicator;
}

void CarDamageIndicator::Init(Car& owner) {
    car = &owner;
    // With the default of 0.5 the flashing starts below 50 health.
    threshold = flashThreshold * 100;
    // The overlays are the model's own shapes, a tenth larger than what they cover.
    auto* body = body_.lock();
    auto dress = [&](const engine::Ref<engine::SpriteRenderer>& r, const engine::Ref<engine::SpriteRenderer>& shape,
                     float a, bool shown) {
        auto* renderer = r.lock();
        if (!renderer) return;
        auto* source = shape.lock();
        // A missing shape leaves the overlay with no sprite rather than an earlier one.
        renderer->sprite = source ? source->sprite : nullptr;
        renderer->transform().localScale = glm::vec3(1.1f, 1.1f, 1);
        renderer->color = damageColor.WithAlpha(a);
        Show(r, shown);
    };
    engine::Ref<engine::SpriteRenderer> bodyShape = body ? body->bodyRenderer : nullptr;
    engine::Ref<engine::SpriteRenderer> windowShape = body ? body->windowRenderer : nullptr;
    // Alpha 0 keeps the damage pair unseen until a timer paints it.
    dress(windowDamageSprite, windowShape, 0, true);
    dress(bodyDamageSprite, bodyShape, 0, true);
    dress(windowFlashSprite, windowShape, maxDamageAlpha, false);
    dress(bodyFlashSprite, bodyShape, maxDamageAlpha, false);
    gotCar = true;
}

void CarDamageIndicator::Death() {
    isDead = true;
    flashOn = false;
    // Step does nothing once isDead is set, so the flash has to be hidden here.
    Flash();
    Show(windowDamageSprite, false);
    Show(bodyDamageSprite, false);
}

// The flash pair stays hidden; Step brings it back if health is still low.
void CarDamageIndicator::Restore() {
    isDead = false;
    Show(windowDamageSprite, true);
    Show(bodyDamageSprite, true);
}

void CarDamageIndicator::Flash() {
    Show(windowFlashSprite, flashOn);
    Show(bodyFlashSprite, flashOn);
}

void CarDamageIndicator::Update() { Step(engine::Time::unscaledDeltaTime); }

void CarDamageIndicator::Step(float dt) {
    if (isDead || !gotCar) return;
    auto* owner = car.lock();
    if (!owner) return;
    bool tint = false;
    engine::Color colour;
    float a = 0;
    // A glow fading over `duration`, with the flashing off meanwhile.
    auto glow = [&](float& remaining, float duration, float maxAlpha, engine::Color c) {
        flashOn = false;
        Flash();
        remaining -= dt;
        // The clamp makes the last step, which takes the timer to zero or below, paint alpha 0, so
        // no tint is left behind.
        a = Clamp01(remaining / duration) * maxAlpha;
        colour = c;
        tint = true;
    };
    // Only one fade runs at a time: a heal or a hit during a nitro glow keeps its remaining time
    // until the glow ends.
    if (gainingNitroElapsedTime > 0) {
        // 1. A nitro charge glows cyan.
        glow(gainingNitroElapsedTime, nitroFadeDuration, maxNitroAlpha, nitroColor);
    } else if (gainingHealthElapsedTime > 0) {
        // 2. A heal glows green.
        glow(gainingHealthElapsedTime, healthFadeDuration, maxHealthAlpha, healthColor);
    } else {
        // 3. Low health flashes, faster the lower it is; a hit fades out red.
        elapsedTime += dt;
        if (owner->health < threshold) {
            float b = threshold != 0 ? Clamp01((threshold - owner->health) / threshold) : 0.0f;
            // At 25 health with a threshold of 50, b is 0.5 and the flash toggles about every 0.3
            // seconds; at 0 health it is about every 0.1.
            if (elapsedTime > slowFlashTime + b * (fastFlashTime - slowFlashTime)) {
                elapsedTime = 0;
                flashOn = !flashOn;
                Flash();
            }
        } else if (flashOn) {
            flashOn = false;
            Flash();
        }
        if (damageFadeElapsedTime > 0) {
            damageFadeElapsedTime -= dt;
            a = Clamp01(damageFadeElapsedTime / damageFadeDuration) * maxDamageAlpha;
            colour = damageColor;
            tint = true;
        }
    }
    // Without a running fade the overlays keep the colour last written, which a finished fade left
    // at alpha 0.
    if (!tint) return;
    if (auto* r = windowDamageSprite.lock()) r->color = colour.WithAlpha(a);
    if (auto* r = bodyDamageSprite.lock()) r->color = colour.WithAlpha(a);
}

} // namespace Korvella::Core
