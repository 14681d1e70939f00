#include "game/core/SceneOpen.h"

#include "engine/core/Time.h"
#include "game/core/EasingFunction.h"

namespace Korvella::Core {

void SceneOpen::Awake() {
    if (instance && instance.lock() != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    transform().SetParent(nullptr);
    instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    if (auto* i = image.lock()) i->SetEnabled(true);
    StartRoutine(Fade());
}

void SceneOpen::OnDestroy() {
    if (instance.lock() == this) instance.reset();
}

engine::Routine SceneOpen::Fade() {
    co_await engine::WaitForSecondsRealtime{0.1f};
    if (auto* i = image.lock()) i->color = engine::Color::Black();
    float elapsed = 0;
    while (elapsed < 1.5f) {
        elapsed += engine::Time::unscaledDeltaTime;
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
