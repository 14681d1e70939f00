#pragma once
// The crown over the race leader. Each time another car takes first place (race control's
// OnFirstPlaceChanged) the crown moves over it, blinks there for one second of game time and
// hides again; it keeps following that car. Not shown in the tutorial or the menus.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine { class SpriteRenderer; }

namespace Korvella::Core {

class Car;

class Crown : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> _transform;   // this object's own when not set
    engine::Ref<engine::Transform> _child;       // the drawn crown
    glm::vec3 offset{0, 1.3f, 0};                // from the car: just ahead of its nose
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<Car> car;                        // the leader
    bool gotCar = false;
    engine::RoutineHandle routine;               // the running blink

    static constexpr int blinkSwitches = 10;
    static constexpr float blinkStep = 0.1f;     // seconds of game time between switches

    void OnFirstPlaceChanged(Car* leader);

    // The template: the crown's sprite on a child, hidden until a blink.
    static void Build(engine::GameObject& root);

protected:
    void OnEnable() override;
    void Update() override;

private:
    engine::Routine Blink();

    engine::Subscription firstPlace_;
};

} // namespace Korvella::Core
