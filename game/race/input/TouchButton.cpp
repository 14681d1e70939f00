/*
 * Press and release each play a clip, a haptic and one run of the same scale animation, with the
 * two sizes swapped. Awake records the resting scale that both runs are built from, so it has to
 * run before the first press. One handle holds the running animation, and each handler stops it
 * before starting its own, so two never write the scale at once.
 */
#include "game/race/input/TouchButton.h"

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/MasterManager.h"
#include "game/core/audio/AudioController.h"
#include "game/core/util/EasingFunction.h"

namespace Korvella::Core {

void TouchButton::Awake() {
    if (auto* rect = rectToScale.lock()) startScale = {rect->transform().localScale.x, rect->transform().localScale.y};
}

void TouchButton::OnPointerDown(engine::PointerEventData&) {
    AudioController::PlayClip(MasterManager::AudioReferences().GetButtonDown());
    pop_.Stop();
    pop_ = StartRoutine(Pop(startScale, startScale * scaleTo, false));
    GameManager::PlayHaptic(1, 0);
}

void TouchButton::OnPointerUp(engine::PointerEventData&) {
    AudioController::PlayClip(MasterManager::AudioReferences().GetButtonUp());
    pop_.Stop();
    pop_ = StartRoutine(Pop(startScale * scaleTo, startScale, true));   // from the grown size, whatever it is now
    GameManager::PlayHaptic(1, 0);
}

engine::Routine TouchButton::Pop(glm::vec2 from, glm::vec2 to, bool settle) {
    float elapsed = 0;
    while (elapsed < duration) {
        // Time is added before the scale is computed, so the pop moves in its first frame and the
        // last step may run past duration.
        elapsed += engine::Time::unscaledDeltaTime;
        // The clamp cuts the elastic overshoot above 1.
        float e = engine::Mathf::Clamp01(EasingFunction::EaseOutElastic(0, 1, elapsed / duration));
        glm::vec2 s = from + (to - from) * e;
        if (auto* rect = rectToScale.lock()) rect->transform().localScale = {s.x, s.y, 0};
        co_await engine::NextFrame{};
    }
    if (settle)
        if (auto* rect = rectToScale.lock()) rect->transform().localScale = {startScale.x, startScale.y, 0};
}

} // namespace Korvella::Core
