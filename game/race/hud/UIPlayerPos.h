/*
 * Polls the player's car each frame and compares its place with shown_, the last one displayed. A
 * difference updates the number and restarts a short scale animation, so a place that stays the
 * same causes neither. Pop spreads that animation over frames and ends at normal size.
 */
#pragma once
// The player's race position on the race screen; each change pops the number.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/race/Car.h"

#include <string>

namespace Korvella::Core {

class UIPlayerPos final : public engine::Behaviour {
public:
    static inline engine::Ref<UIPlayerPos> instance;

    engine::Ref<engine::Label> playerPosText;
    engine::AnimationCurve scalePopCurve = engine::AnimationCurve::EaseInOut(0, 1.4f, 1, 1);
    float scalePopDuration = 0.2f;
    engine::Ref<engine::RectTransform> rectToScale;

    void Start() override { instance = this; }
    // The player's car reports no change of place itself: the screen watches it.
    void Update() override {
        auto* car = Car::player.lock();
        if (!Car::hasPlayer || !car || car->racePosition == shown_) return;
        shown_ = car->racePosition;
        OnPlayerPosChange(shown_);
    }

    void OnPlayerPosChange(int playerPos) {
        if (auto* label = playerPosText.lock()) label->text = std::to_string(playerPos);
        // A pop still running is stopped first, or two routines would write the same scale.
        pop_.Stop();
        pop_ = StartRoutine(Pop());
    }

private:
    engine::Routine Pop() {
        for (float elapsed = 0; elapsed < scalePopDuration; elapsed += engine::Time::deltaTime) {
            float s = scalePopCurve.Evaluate(elapsed / scalePopDuration);
            if (auto* rect = rectToScale.lock()) rect->transform().localScale = {s, s, s};
            co_await engine::NextFrame{};
        }
        // The loop stops before sampling the curve's end, and is skipped for a duration of 0, so
        // the resting scale is set here.
        if (auto* rect = rectToScale.lock()) rect->transform().localScale = {1, 1, 1};
    }

    engine::RoutineHandle pop_;
    int shown_ = -1;
};

} // namespace Korvella::Core
