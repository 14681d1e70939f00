#include "game/menus/UnlockCarButton.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace Korvella::Core {

void UnlockCarButton::Init(int price) {
    if (auto* icon = currencyIcon.lock(); icon && coinSprite) icon->sprite = coinSprite;
    if (auto* text = amountText.lock()) text->text = std::to_string(price);
}

// The list hides the button on a page with no locked car; a hidden button has nothing to pop.
void UnlockCarButton::ScalePop() {
    if (gameObject().activeInHierarchy()) StartRoutine(Pop());
}

engine::Routine UnlockCarButton::Pop() {
    co_await engine::WaitForSecondsRealtime{0.7f};
    for (float t = 0; t < scalePopDuration; t += engine::Time::deltaTime) {
        if (auto* r = _transform.lock()) r->transform().localScale = glm::vec3(scalePopCurve.Evaluate(std::clamp(t / scalePopDuration, 0.0f, 1.0f)));
        co_await engine::NextFrame{};
    }
    if (auto* r = _transform.lock()) r->transform().localScale = glm::vec3(1);
}

} // namespace Korvella::Core
