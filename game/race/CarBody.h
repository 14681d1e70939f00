#pragma once
// The car as it is drawn: a stack of flat sprites (shadow, wheels, body, window) shifted
// against each other every frame so that a car seen from straight above seems solid. The body
// leans out under acceleration and settles back, the window moves half as far again (it sits
// higher), the whole stack lifts toward the camera on a jump while the shadow stays on the
// ground away from a fixed sun, the front wheels show the steering, and a spin turns the stack.
//
// The car writes `steering`, `inAirAmount`, `floorLevel` and `airSpeed` each physics step and
// the spin angle each frame of a spin; nothing here touches the car's physics.
#include "game/race/CarBodyData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"

#include <vector>

namespace engine { class Rigidbody2D; class BoxCollider2D; }

namespace Korvella::Core {

class Car;

class CarBody final : public engine::Behaviour {
public:
    engine::Ref<Car> car;
    engine::Ref<engine::Transform> _transform;               // the car
    engine::Ref<engine::Transform> _carContainerTransform;   // turns for spins
    engine::Ref<engine::Transform> _containerTransform;      // lifts
    engine::Ref<engine::Transform> _bodyTransform, _windowTransform, _shadowTransform;
    engine::Ref<engine::Transform> _leftWheel, _rightWheel;  // the steered wheel pivots
    engine::Rigidbody2D* rb = nullptr;
    engine::BoxCollider2D* _collider = nullptr;
    engine::Ref<engine::SpriteRenderer> bodyRenderer, shadowRenderer, windowRenderer;
    engine::Ref<engine::SpriteRenderer> frontLeftWheelSpriteRenderer, frontRightWheelSpriteRenderer,
        rearLeftWheelSpriteRenderer, rearRightWheelSpriteRenderer;
    engine::Ref<engine::Transform> frontLeftWheel, frontRightWheel, rearLeftWheel, rearRightWheel;

    // The rigid body's velocity over the last physics steps, oldest first.
    std::vector<glm::vec2> velocityList;
    static constexpr size_t kVelocitySteps = 20;

    // Tuning.
    float shadowMaskMoveAmount = 0.22f;
    float shadowMoveAmount = 0.2f;
    float sunAngle = -45;   // degrees; the shadow falls the other way
    float carRotation = 0;
    float steering = 0;     // degrees, from the car
    float inertiaMultiplier = 20;
    float inAirAmount = 0, floorLevel = 0, airSpeed = 0;   // from the car
    float zAmount = 0.2f;
    bool inGameCar = true;  // false on display-only cars, which keep their own collider
    float airSpeedMultiplier = 0.1f;
    float inAirMultiplier = 0.2f;

    // State.
    glm::vec3 rotation{0}, bodyPosition{0}, wheelRotation{0}, windowPos{0};
    glm::vec2 shadowMaskPos{0}, inAirMovement{0}, shadowPos{0}, shadowFloorPos{0};
    const CarBodyData* carBodyData = nullptr;   // the applied model
    float _autoDriveRotation = 0, _driftRotation = 0;
    glm::vec3 containerRotation{0};

    // Builds the sprite stack under `root` (the car's object) and returns its body. `collider`
    // is the car's own, resized to each model on an in-race car; null on a display car.
    static CarBody& Create(engine::GameObject& root, engine::BoxCollider2D* collider);

    void SetBody(const CarBodyData& data);
    void SetDead(bool dead);
    glm::vec2 GetBodySize() const;
    glm::vec2 GetWindowSize() const;
    float ContainerRotation() const;
    void SetContainerRotation(float value) { _autoDriveRotation = value; }
    void SetDriftRotation(float value) { _driftRotation = value; }
    // Places the layers for a frame of `dt` scaled seconds.
    void SetPositions(float dt);

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    // What a frame's trigonometry last gave, with the exact inputs it came from: most frames
    // a layer's turn and the shadow's ground offset are what they were, and their sines and
    // cosines need not be taken again.
    struct Turn {
        bool known = false;
        float degrees = 0;
        glm::quat rotation{1, 0, 0, 0};
    };
    Turn spinRead_, spinSet_, leftWheelSet_, rightWheelSet_;
    bool shadowFloorKnown_ = false;
    glm::vec2 shadowFloorFrom_{0}, shadowFloorGot_{0};   // angle and length, and the offset they give
};

} // namespace Korvella::Core
