/*
 * Update recolours the two nitro plates when the player's nitro switches, while Show moves them
 * between their on and off positions, at once or by a quarter-second slide. Colour and position
 * are independent of each other: nitroActive remembers the last colour state and showing the last
 * position, so an unchanged state is skipped.
 */
#include "game/race/input/NitroControls.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/util/EasingFunction.h"
#include "game/race/Car.h"

namespace Korvella::Core {

void NitroControls::Start() {
    nitroOnColor = {1, 1, 1, 1};
    nitroOffColor = {1, 1, 1, 0.5f};
    Paint(nitroOffColor);
}

void NitroControls::Paint(const engine::Color& colour) {
    for (auto* plate : {&nitroPlateL, &nitroPlateR})
        if (auto* image = plate->lock()) image->color = colour;
}

void NitroControls::Update() {
    auto* car = Car::player.lock();
    if (!Car::hasPlayer || !car || car->nitroOn == nitroActive) return;
    nitroActive = car->nitroOn;
    Paint(nitroActive ? nitroOnColor : nitroOffColor);
}

void NitroControls::Show(bool show, bool instant, bool force) {
    if (show == showing && !force) return;
    showing = show;
    // Plates stop taking pointer hits as soon as hiding begins, not when the slide ends.
    for (auto* plate : {&nitroPlateL, &nitroPlateR})
        if (auto* image = plate->lock()) image->raycastTarget = show;
    if (instant) {
        if (auto* l = nitroPlateLRect.lock()) l->anchoredPosition = show ? leftOnPos : leftOffPos;
        if (auto* r = nitroPlateRRect.lock()) r->anchoredPosition = show ? rightOnPos : rightOffPos;
        return;
    }
    // Ends an earlier slide, or both would write the same positions.
    slide_.Stop();
    slide_ = StartRoutine(Slide(show));
}

engine::Routine NitroControls::Slide(bool show) {
    glm::vec2 lFrom = show ? leftOffPos : leftOnPos, lTo = show ? leftOnPos : leftOffPos;
    glm::vec2 rFrom = show ? rightOffPos : rightOnPos, rTo = show ? rightOnPos : rightOffPos;
    float elapsed = 0;
    const float duration = 0.25f;
    while (elapsed < duration) {
        // Unscaled time keeps the slide moving while the game's time scale is 0.
        elapsed += engine::Time::unscaledDeltaTime;
        float t = engine::Mathf::Clamp01(EasingFunction::EaseInOutQuad(0, 1, elapsed / duration));
        if (auto* l = nitroPlateLRect.lock()) l->anchoredPosition = lFrom + (lTo - lFrom) * t;
        if (auto* r = nitroPlateRRect.lock()) r->anchoredPosition = rFrom + (rTo - rFrom) * t;
        co_await engine::NextFrame{};
    }
    // The last step can overshoot the duration, where the eased value need not be exactly 1, so
    // the targets are set outright.
    if (auto* l = nitroPlateLRect.lock()) l->anchoredPosition = lTo;
    if (auto* r = nitroPlateRRect.lock()) r->anchoredPosition = rTo;
}

} // namespace Korvella::Core
