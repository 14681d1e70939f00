/*
 * Runs one floating text through three coroutines: ScaleIn and FadeOut start together in Init, and
 * ScaleOut starts in Remove and ends by destroying the object. Scaling and fading can overlap
 * because Place writes only height and position while FadeOut writes only the colour. The two
 * scale routines share a handle, so Remove can cut short a text that is still growing.
 */
#include "game/race/xp/XPChainText.h"

#include "engine/core/Time.h"
#include "game/core/util/EasingFunction.h"

#include <algorithm>

namespace Korvella::Core {

void XPChainText::Init(const std::string& text, glm::vec2 position) {
    chainTextPos = position;
    if (auto* label = displayText.lock()) label->text = text;
    scale_ = StartRoutine(ScaleIn());
    fadeOutRoutine_ = StartRoutine(FadeOut());
}

void XPChainText::Remove() {
    scale_.Stop();
    scale_ = StartRoutine(ScaleOut());
}

void XPChainText::Place(float heightScale, glm::vec2 offset) {
    if (auto* r = rect.lock()) {
        r->transform().localScale = {1, heightScale, 1};
        r->anchoredPosition = chainTextPos + offset;
    }
}

engine::Routine XPChainText::ScaleIn() {
    for (float elapsed = 0; elapsed < 0.2f; elapsed += engine::Time::deltaTime) {
        float t = std::clamp(elapsed / 0.2f, 0.0f, 1.0f);
        Place(EasingFunction::EaseInSine(0, 1, t), {0, 0.5f * (1 - t)});
        co_await engine::NextFrame{};
    }
    // The loop ends before t reaches 1, so the full height and resting position are set here.
    Place(1, {0, 0});
}

engine::Routine XPChainText::FadeOut() {
    co_await engine::WaitForSeconds{1.5f};
    for (float elapsed = 0; elapsed < 1; elapsed += engine::Time::deltaTime) {
        if (auto* label = displayText.lock()) label->color = {1, 1, 1, 1 - EasingFunction::EaseInSine(0, 1, elapsed)};
        co_await engine::NextFrame{};
    }
    if (auto* label = displayText.lock()) label->color = {1, 1, 1, 0};   // stays, invisible, until removed
}

engine::Routine XPChainText::ScaleOut() {
    for (float elapsed = 0; elapsed < 0.2f; elapsed += engine::Time::deltaTime) {
        float t = std::clamp(elapsed / 0.2f, 0.0f, 1.0f);
        // The text came in from 0.5 above its resting place and leaves towards 0.5 below it, so it
        // keeps moving the same way.
        Place(1 - EasingFunction::EaseInSine(0, 1, t), {0, -0.5f * t});
        co_await engine::NextFrame{};
    }
    engine::GameObject::Destroy(&gameObject());
}

} // namespace Korvella::Core
