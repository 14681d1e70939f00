/*
 * Covers the screen in black at program start and clears it on unscaled time, then switches off
 * the image, the canvas and finally its own object.
 */
#include "game/core/SceneOpen.h"

#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "game/core/util/EasingFunction.h"

namespace Korvella::Core {

void SceneOpen::Awake() {
    if (!engine::RegisterPersistent(instance, *this)) return;
    if (auto* i = image.lock()) i->SetEnabled(true);
    StartRoutine(Fade());
}

void SceneOpen::OnDestroy() {
    engine::Unregister(instance, *this);
}

engine::Routine SceneOpen::Fade() {
    co_await engine::WaitForSecondsRealtime{0.1f};
    if (auto* i = image.lock()) i->color = engine::Color::Black();
    float elapsed = 0;
    while (elapsed < 1.5f) {
        elapsed += engine::Time::unscaledDeltaTime;
        // At 0.75 s the ease gives 0.5, so the cover is half transparent; the clamp holds a last
        // step past 1.5 s at 1.
        float a = engine::Mathf::Clamp01(EasingFunction::EaseInOutSine(0, 1, elapsed / 1.5f));
        if (auto* i = image.lock()) i->color = engine::Color::Black().WithAlpha(1 + (0 - 1) * a);
        co_await engine::NextFrame{};
    }
    if (auto* i = image.lock()) {
        i->color = engine::Color::Black().WithAlpha(0);
        i->SetEnabled(false);
    }
    if (auto* c = canvas.lock()) c->SetEnabled(false);
    gameObject().SetActive(false);
}

} // namespace Korvella::Core
