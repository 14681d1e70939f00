/*
 * Runs the modal banner as one coroutine. ShowWelcomeImage writes the text, starts Show and raises
 * the static Open flag, which the map's sequences poll each frame to hold back their next step.
 * Show slides the panel in, waits for pressedContinue and slides it out; OnContinue sets that flag
 * and drops Open at once, so a waiting sequence goes on while the banner is still leaving.
 */
#include "game/menus/map/IslandWelcomeMessage.h"

#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/platform/Culture.h"
#include "game/core/util/EasingFunction.h"

#include <algorithm>

namespace Korvella::Core {

void IslandWelcomeMessage::Awake() {
    instance = this;
    Open = false;
    if (auto* button = continueButton.lock()) continue_ = button->onClick.Add([this] { OnContinue(); });
}

void IslandWelcomeMessage::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void IslandWelcomeMessage::ShowWelcomeImage(const std::string& message) {
    pressedContinue = canContinue = false;
    if (auto* label = text.lock()) label->text = engine::Culture::ToUpper(message);
    StartRoutine(Show());
    Open = true;
}

void IslandWelcomeMessage::OnContinue() {
    // Presses count only after the slide-in and the half-second pause in Show; earlier ones are
    // dropped, not remembered.
    if (!canContinue) return;
    pressedContinue = true;
    Open = false;
}

engine::Routine IslandWelcomeMessage::Slide(float from, float to) {
    float elapsed = 0;
    for (;;) {
        // The eased value is the share of the way on screen. With the default positions, a = 0.5
        // puts y at 1400 - 1200 * 0.5 = 800 and the dimmer's alpha at 0.3.
        float a = std::clamp(EasingFunction::EaseInOutQuad(from, to, elapsed / animationDuration), 0.0f, 1.0f);
        if (auto* rect = containerRect.lock()) rect->anchoredPosition = offScreenPos + (onScreenPos - offScreenPos) * a;
        if (auto* dim = bgImage.lock()) dim->color = {bgColor.r, bgColor.g, bgColor.b, 0.6f * a};
        // Tested after drawing, so the last pass, clamped to 0 or 1, leaves the panel exactly at
        // its end position.
        if (elapsed >= animationDuration) co_return;
        co_await engine::NextFrame{};
        elapsed += engine::Time::unscaledDeltaTime;
    }
}

engine::Routine IslandWelcomeMessage::Show() {
    if (auto* c = canvas.lock()) c->SetEnabled(true);
    if (auto* dim = bgImage.lock()) dim->color = {bgColor.r, bgColor.g, bgColor.b, 0};
    co_await Slide(0, 1);
    co_await engine::WaitForSeconds{0.5f};
    canContinue = true;
    while (!pressedContinue) co_await engine::NextFrame{};
    co_await Slide(1, 0);
    if (auto* c = canvas.lock()) c->SetEnabled(false);
}

} // namespace Korvella::Core
