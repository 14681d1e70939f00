#pragma once
// The sample's ways of moving things around: a virtual joystick, dragging the camera,
// turning an object by touch, and the keyboard's axes.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEvents.h"

namespace QuillfenZephylSDK {

// The UI scale of an object: the scale factor of the nearest canvas above it, else the
// screen height over 1600.
float InGameAdSampleScreenScaleFactor(const engine::GameObject& object);

// A virtual joystick: dragging from where the finger went down gives a direction of at most
// length 1 (140 UI units of drag for the full length), which moves the target each frame.
class InGameAdSampleMovement final : public engine::Behaviour,
                                     public engine::IPointerDownHandler,
                                     public engine::IDragHandler,
                                     public engine::IPointerUpHandler {
public:
    engine::Ref<engine::GameObject> Target;
    float Speed = 1;
    glm::vec3 DirectionX{1, 0, 0};
    glm::vec3 DirectionY{0, 0, 1};
    glm::vec2 Direction{0, 0};
    engine::Ref<engine::GameObject> JoystickCircle, JoystickArrows;

    void SetDirectionX(float x) { Direction.x = x; }
    void SetDirectionY(float y) { Direction.y = y; }
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

protected:
    void Update() override;

private:
    void UpdateJoystick();
    bool _pointerDown = false;
    glm::vec2 _pointerDownPos{0, 0}, _pointerLastPos{0, 0};
};

// Dragging moves the camera against the drag, in x and y.
class InGameAdSampleDragMovement final : public engine::Behaviour, public engine::IDragHandler {
public:
    engine::Ref<engine::Camera> _camera;
    float _speed = 5;
    void OnDrag(engine::PointerEventData& e) override;
};

// Dragging turns the target: sideways about y, up and down about x, never past 90 degrees.
class InGameAdSampleTouchRotation final : public engine::Behaviour, public engine::IDragHandler {
public:
    engine::Ref<engine::GameObject> Target;
    float Speed = 0.1f;
    void OnDrag(engine::PointerEventData& e) override;
};

// The keyboard's axes move the target along its own right, up and forward axes:
// "Horizontal" (A/D, left/right), "Vertical2" (Q/E) and "Vertical" (S/W, down/up).
class InGameAdSampleInputAxisMovement final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Target;
    float Speed = 1;

protected:
    void Update() override;
};

} // namespace QuillfenZephylSDK
