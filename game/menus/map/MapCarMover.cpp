/*
 * Moves the map car with a per-frame routine rather than in an update method. MoveCar swaps the
 * path object and starts Drive, which looks the path up again after each wait, so destroying the
 * old path does not leave it with a stale one.
 */
#include "game/menus/map/MapCarMover.h"

#include "engine/core/Time.h"
#include "game/core/util/EasingFunction.h"
#include "game/core/util/Ulvo.h"

namespace Korvella::Core {

void MapCarMover::MoveCar(glm::vec2 target) {
    auto* car = carTransform.lock();
    if (!car) return;
    if (auto* old = pathObject.lock()) engine::GameObject::DestroyImmediate(old);
    auto& object = engine::GameObject::Create("Map Car Path");
    auto& path = object.AddComponent<MapPath>();
    const glm::vec2 from = car->position2D();
    const glm::vec2 up = glm::vec2(car->rotation() * glm::vec3(0, 1, 0));
    path.path = BezierPath({from, from + 0.25f * up, target});
    pathObject = &object;
    pathComponent = &path;
    // Speed is time per distance: a path 3 units long at speed 2 takes 6 seconds, so a larger
    // value drives slower.
    StartRoutine(Drive(path.path.length() * speed));
}

engine::Routine MapCarMover::Drive(float duration) {
    float elapsed = 0;
    for (;;) {
        auto* car = carTransform.lock();
        auto* path = pathComponent.lock();
        if (!car || !path) co_return;
        float t = duration > 0 ? EasingFunction::EaseInOutQuad(0, 1, elapsed / duration) : 1.0f;
        glm::vec3 p = car->position();
        car->SetPosition({path->PointAt(t), p.z});
        car->SetAngle(Ulvo::AngleOf(path->NormalAt(t)));
        // Tested after the move, so a zero duration still places the car at the path's end once.
        if (elapsed >= duration) co_return;
        co_await engine::NextFrame{};
        elapsed += engine::Time::unscaledDeltaTime;
    }
}

} // namespace Korvella::Core
