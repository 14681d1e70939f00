/*
 * Moves, tints and hides a single cloud, and tracks whether it is taken. InUse marks it as taken,
 * and ActivateCloud switches that mark together with the object. Reveal and ScaleDown start
 * routines that advance frame by frame from the cloud's present state; Reveal ends by freeing the
 * cloud for reuse.
 */
#include "game/menus/map/FogCloud.h"

#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "game/core/util/EasingFunction.h"

#include <algorithm>

namespace Korvella::Core {

// Uses the assigned transform, or the object's own when none is set; Pos and Scale choose the same
// way, so reads and writes agree.
engine::Transform& FogCloud::Body() {
    auto* t = _transform.lock();
    return t ? *t : transform();
}

glm::vec3 FogCloud::Pos() const {
    auto* t = _transform.lock();
    return t ? t->position() : transform().position();
}

glm::vec3 FogCloud::Scale() const {
    auto* t = _transform.lock();
    return t ? t->localScale : transform().localScale;
}

engine::Bounds FogCloud::Bounds() const {
    if (auto* r = spriteRenderer.lock()) return r->bounds();
    // Without a renderer the cloud counts as a point at its position, which can still be tested
    // for overlap.
    return engine::Bounds{Pos(), glm::vec3(0)};
}

void FogCloud::ActivateCloud(bool on) {
    gameObject().SetActive(on);
    InUse = on;
    // A freed cloud must lose this flag, or Reveal would ignore it on its next use.
    if (!on) revealing = false;
}

void FogCloud::SetAlpha(float alpha) {
    color.a = alpha;
    if (auto* r = spriteRenderer.lock()) r->color = color;
}

void FogCloud::SetPos(glm::vec3 pos) { Body().SetPosition(pos); }
void FogCloud::SetScale(glm::vec3 scale) { Body().localScale = scale; }

void FogCloud::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (auto* r = spriteRenderer.lock()) r->sprite = std::move(sprite);
}

void FogCloud::Reveal(glm::vec2 islandCenter) {
    // A second call during the drift would start another one from the current spot.
    if (revealing) return;
    StartRoutine(RevealRoutine(islandCenter));
}

void FogCloud::ScaleDown() { StartRoutine(ScaleDownRoutine()); }

void FogCloud::ScaleDownInstant() { SetScale(glm::vec3(kShrunkScale)); }

engine::Routine FogCloud::RevealRoutine(glm::vec2 islandCenter) {
    revealing = true;
    const glm::vec3 from = Pos();
    glm::vec2 d = glm::vec2(from) - islandCenter;
    float length = glm::length(d);
    // A cloud right on the centre has no direction; the zero vector avoids a division by zero, and
    // it then moves in depth alone.
    d = length <= 0.00001f ? glm::vec2(0) : d / length;
    const float duration = engine::Random::Range(1.0f, 2.0f);
    // Five units outwards and four in depth: with the centre at (0, 0), a cloud at (3, 4) has
    // direction (0.6, 0.8) and ends at (6, 8).
    const glm::vec3 to{from.x + 5 * d.x, from.y + 5 * d.y, from.z + 4};
    float elapsed = 0;
    while (elapsed < duration) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::unscaledDeltaTime;
        // The quadratic ease starts slowly: at half time a is 0.25, so a quarter of the way is
        // covered and alpha is 0.75.
        float a = EasingFunction::EaseInQuad(0, 1, elapsed / duration);
        SetPos(from + (to - from) * std::clamp(a, 0.0f, 1.0f));
        SetAlpha(1 - a);
    }
    ActivateCloud(false);
}

engine::Routine FogCloud::ScaleDownRoutine() {
    const glm::vec3 from = Scale();
    const glm::vec3 to(kShrunkScale);
    const float duration = engine::Random::Range(1.0f, 2.0f);
    float elapsed = 0;
    while (elapsed < duration) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::unscaledDeltaTime;
        float a = std::clamp(EasingFunction::EaseInOutQuad(0, 1, elapsed / duration), 0.0f, 1.0f);
        SetScale(from + (to - from) * a);
    }
    SetScale(to);
}

} // namespace Korvella::Core
