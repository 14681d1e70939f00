/*
 * Flies a star between two points over real time and adds its amount to the save on landing. Init
 * sets the amount and start and picks the duration, then Fly moves the object, credits the stars
 * and destroys it, in that order.
 */
#include "game/menus/end/UIStarAnimation.h"

#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "game/core/save/SaveSystem.h"
#include "game/core/util/EasingFunction.h"
#include "game/menus/MenuWidgets.h"

#include <algorithm>

namespace Korvella::Core {

void UIStarAnimation::Init(glm::vec3 from, glm::vec3 to, int stars) {
    amount = stars;
    gameObject().SetActive(true);
    glm::vec2 a{from.x, from.y}, b{to.x, to.y};
    MenuWidgets::PlaceAt(gameObject(), a);
    // A distance of 0.05 at speed 10 takes 0.6 to 0.75 s; one of 0.1 would need at least 1.2 s and
    // is cut to 1.
    float duration = std::min(glm::length(b - a) * speed * engine::Random::Range(1.2f, 1.5f), maxDuration);
    StartRoutine(Fly(a, b, duration));
}

engine::Routine UIStarAnimation::Fly(glm::vec2 from, glm::vec2 to, float duration) {
    for (float elapsed = 0; elapsed < duration; elapsed += engine::Time::unscaledDeltaTime) {
        float u = std::clamp(EasingFunction::EaseInOutQuad(0, 1, elapsed / duration), 0.0f, 1.0f);
        MenuWidgets::PlaceAt(gameObject(), from + (to - from) * u);
        co_await engine::NextFrame{};
    }
    // The loop stops once the time is up, which may be short of the end point, so the star is put
    // there exactly; a zero duration comes straight here.
    MenuWidgets::PlaceAt(gameObject(), to);
    if (auto* save = Save::SaveSystem::instance.lock()) save->IncrementStars(amount);
    engine::GameObject::Destroy(&gameObject());
}

} // namespace Korvella::Core
