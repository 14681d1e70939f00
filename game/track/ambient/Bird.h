#pragma once
// A bird perched on the track ahead of the player. It watches the player's car every sixth
// frame and, once the car is within `distanceToReact` of it along the track, flies off for
// three seconds of real time (slow motion does not slow it), growing towards the viewer; then
// it perches again further ahead. Its draws come from the unseeded source.
#include "game/track/CurveRoadPoint.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>

namespace engine { class Animator; }

namespace Korvella::Core {

class Car;

class Bird : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> _transform;   // this object's own when not set
    engine::Ref<engine::Animator> animator;      // states "birdIdle" and "birdFly"
    float distanceToReact = 2;
    float flyDistance = 50;
    float animationDuration = 5;                 // authored; nothing reads it
    bool idle = true;
    engine::Ref<Car> player;
    int32_t checkFrame = 0;
    CurveRoadPoint currentPoint;                 // a copy of the point it sits at

    static constexpr float flightSeconds = 3;

    // Perches 100 to 200 ahead of the player's car, somewhere across the track band; stays
    // where it is when the road ends before that.
    void PositionBird();
    // Takes off at once.
    void React();

    // The template: the body, its wings (shown in flight) and the animation.
    static void Build(engine::GameObject& root);

protected:
    void Update() override;

private:
    engine::Routine Fly();
    engine::Transform& Own();
    // The set-up of a bird's first enable, done once race control has its road and player.
    bool SetUp();

    bool setUp_ = false;
    engine::RoutineHandle flight_;
};

} // namespace Korvella::Core
