/*
 * Moves one label by routine, either along the stack or out of it. FadeOut and MoveTo share
 * motion_, so starting one ends the other and the two do not fight over the position. Both
 * routines step through SetPos, which keeps pos in line with the rectangle.
 */
#include "game/race/hud/NitroLabel.h"

#include "engine/core/Time.h"
#include "game/core/util/EasingFunction.h"
#include "game/race/NitroChargers.h"

#include <algorithm>
#include <string>

namespace Korvella::Core {

void NitroLabel::Init(NitroCharge kind) {
    gameObject().SetActive(true);
    if (auto* text = label.lock()) text->text = "+ " + std::string(NitroChargers::GetChargeLabel(kind));
}

void NitroLabel::SetPos(float x, float y) {
    pos = {x, y};
    if (auto* rect = rectTransform.lock()) rect->anchoredPosition = pos;
}

void NitroLabel::FadeOut(float duration, float gap) {
    motion_.Stop();
    motion_ = StartRoutine(Fade(duration, gap));
}

void NitroLabel::MoveTo(float x, float y, float duration) {
    motion_.Stop();
    // Starts from pos, so a move that cuts off another goes on from where the label is.
    motion_ = StartRoutine(Move(pos, {x, y}, duration));
}

engine::Routine NitroLabel::Fade(float duration, float gap) {
    // With a gap of 50 the label ends 35 to the right and 65 higher.
    const glm::vec2 from = pos, to = {pos.x + 35, pos.y + gap * 1.3f};
    for (float elapsed = 0; elapsed < duration; elapsed += engine::Time::deltaTime) {
        float t = EasingFunction::EaseOutQuad(0, 1, std::clamp(elapsed / duration, 0.0f, 1.0f));
        SetPos(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        // Shrinks from full size to 0.15; at t 0.5 the scale is 0.575.
        float s = 1 + (0.15f - 1) * t;
        transform().localScale = {s, s, s};
        if (auto* text = label.lock()) text->color = {1, 1, 1, 1 - t};
        co_await engine::NextFrame{};
    }
    engine::GameObject::Destroy(&gameObject());
}

engine::Routine NitroLabel::Move(glm::vec2 from, glm::vec2 to, float duration) {
    for (float elapsed = 0; elapsed < duration; elapsed += engine::Time::deltaTime) {
        float t = EasingFunction::EaseOutQuad(0, 1, std::clamp(elapsed / duration, 0.0f, 1.0f));
        SetPos(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        co_await engine::NextFrame{};
    }
    SetPos(to.x, to.y);
}

} // namespace Korvella::Core
