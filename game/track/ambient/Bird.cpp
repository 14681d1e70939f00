/*
 * Runs a perched bird through a repeating cycle: Update compares its place with the car's, React
 * starts the Fly routine, and Fly ends in PositionBird, which perches it again. The idle flag
 * joins the two halves: React clears it, perching sets it, and Update makes no distance check
 * while it is clear. SetUp has to succeed once before the cycle starts.
 */
#include "game/track/ambient/Bird.h"

#include "game/core/GameVars.h"
#include "game/core/util/EasingFunction.h"
#include "game/race/Car.h"
#include "game/race/TrackManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Korvella::Core {

engine::Transform& Bird::Own() {
    engine::Transform* own = _transform.lock();
    return own ? *own : transform();
}

// Leaves setUp_ clear until the scene, race control and player are there, so Update tries again on
// the next frame. The random first count spreads the birds' checks over different frames.
bool Bird::SetUp() {
    auto* manager = TrackManager::instance.lock();
    if (!GameVars::sceneInitialised || !manager || !manager->player) return false;
    setUp_ = true;
    checkFrame = engine::Random::Range(1, 5);
    player = manager->player;
    PositionBird();
    return true;
}

void Bird::PositionBird() {
    idle = true;
    if (auto* a = animator.lock()) a->Play("birdIdle");
    const float distance = engine::Random::Range(100.0f, 200.0f);
    auto* manager = TrackManager::instance.lock();
    auto* car = player.lock();
    if (!manager || !car) return;
    // With the car at y 50 and a draw of 120, the bird takes the first listed point whose y is 170
    // or more.
    const float wanted = car->position.y + distance;
    for (const CurveRoadPoint& point : manager->roadPoints) {
        if (point.roadCenter.y < wanted) continue;
        currentPoint = point;
        glm::vec2 at = point.GetTrackPoint(engine::Random::Range(-1.0f, 1.0f));
        Own().SetPosition({at.x, at.y, 0});
        return;
    }
}

void Bird::React() {
    idle = false;
    StopRoutine(flight_);
    flight_ = StartRoutine(Fly());
}

void Bird::Update() {
    if (!setUp_ && !SetUp()) return;
    if (!idle) return;
    if (--checkFrame >= 0) return;
    // The difference is signed, so a car that has already passed the bird also sets it off.
    if (auto* car = player.lock(); car && Own().position().y - car->position.y < distanceToReact) React();
    checkFrame = 5;   // the check runs every sixth frame
}

engine::Routine Bird::Fly() {
    if (auto* a = animator.lock()) a->Play("birdFly");
    const glm::vec3 from = Own().position();
    const glm::vec2 along = currentPoint.direction * flyDistance;
    const glm::vec3 to = from + glm::vec3(along.x, along.y, -10);   // and towards the viewer
    float elapsed = 0;
    while (elapsed < flightSeconds) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::unscaledDeltaTime;
        // The last frame can overshoot the flight time; the clamp keeps the bird from passing
        // `to`.
        float e = engine::Mathf::Clamp01(EasingFunction::EaseInSine(0, 1, elapsed / flightSeconds));
        Own().SetPosition(from + (to - from) * e);
    }
    PositionBird();
}

void Bird::Build(engine::GameObject& root) {
    auto& body = root.AddComponent<engine::SpriteRenderer>();
    body.sprite = engine::Sprite::Find("Track/bird");
    body.sortingOrder = 9;   // over the standing objects, under the clouds
    auto& wingsObject = engine::GameObject::Create("Wings", &root.transform());
    auto& wings = wingsObject.AddComponent<engine::SpriteRenderer>();
    wings.sprite = engine::Sprite::Find("Track/bird_wings");
    wings.sortingOrder = 10;
    root.transform().localScale = {1.5f, 1.5f, 1};
    auto& anim = root.AddComponent<engine::Animator>();
    anim.SetController(engine::Assets::Load<engine::AnimatorController>("Ambient/Bird"));
    auto& bird = root.AddComponent<Bird>();
    bird.animator = &anim;
}

} // namespace Korvella::Core
