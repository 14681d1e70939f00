/*
 * Turns pointer drags and held keys into motion of a target's transform. The joystick's pointer
 * handlers only store a direction, which its Update applies once a frame; the camera drag and the
 * touch rotation act directly in their drag events. Pixel distances are divided by the UI scale or
 * the screen height, so a gesture has a similar effect on different screens.
 */
#include "ZephylSDK/ingameads/sample/InGameAdSampleMovement.h"

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace QuillfenZephylSDK {

float InGameAdSampleScreenScaleFactor(const engine::GameObject& object) {
    if (auto* canvas = object.GetComponentInParent<engine::Canvas>()) return canvas->scaleFactor();
    // Without a canvas, a screen 800 pixels high gives 0.5.
    return float(engine::Screen::height) / 1600.0f;
}

void InGameAdSampleMovement::Update() {
    auto* target = Target.lock();
    if (!target) return;
    const float dt = engine::Time::deltaTime;
    auto& t = target->transform();
    const glm::quat r = t.rotation();
    // Both axes are turned by the target's own rotation, so with the default DirectionY, pushing
    // the stick up moves the target along its own forward axis.
    t.SetPosition(t.position() + (r * DirectionX) * (Direction.x * Speed * dt) + (r * DirectionY) * (Direction.y * Speed * dt));
}

void InGameAdSampleMovement::OnPointerDown(engine::PointerEventData& e) {
    _pointerDown = true;
    _pointerDownPos = _pointerLastPos = e.position;
    UpdateJoystick();
}

void InGameAdSampleMovement::OnDrag(engine::PointerEventData& e) {
    _pointerLastPos = e.position;
    if (!_pointerDown) return;
    // At scale 0.5, a drag of 35 pixels is 70 UI units and gives a length of 0.5, so half speed.
    glm::vec2 v = (_pointerLastPos - _pointerDownPos) / InGameAdSampleScreenScaleFactor(gameObject()) / 140.0f;
    if (glm::length(v) > 1) v = glm::normalize(v);
    Direction = v;
    UpdateJoystick();
}

void InGameAdSampleMovement::OnPointerUp(engine::PointerEventData&) {
    _pointerDown = false;
    // Update keeps applying the stored direction, so without this the target would drift on after
    // release.
    Direction = {0, 0};
    UpdateJoystick();
}

void InGameAdSampleMovement::UpdateJoystick() {
    if (auto* arrows = JoystickArrows.lock()) arrows->SetActive(!_pointerDown);
    auto* circle = JoystickCircle.lock();
    if (!circle) return;
    if (_pointerDown) {
        // The knob follows the pointer itself and may leave the pad, even though Direction stops
        // at length 1.
        circle->transform().SetPosition({_pointerLastPos.x, _pointerLastPos.y, 0});
    } else if (auto* rect = circle->GetComponent<engine::RectTransform>()) {
        rect->anchoredPosition = {0, 0};
    } else {
        circle->transform().SetPosition(transform().position());
    }
}

void InGameAdSampleDragMovement::OnDrag(engine::PointerEventData& e) {
    auto* camera = _camera.lock();
    if (!camera) return;
    auto& t = camera->transform();
    // With the default speed, a drag over a tenth of the screen height moves the camera 0.5 units.
    // The max avoids a division by zero.
    const glm::vec2 move = -e.delta / float(std::max(engine::Screen::height, 1)) * _speed;
    t.SetPosition(t.position() + glm::vec3(move.x, move.y, 0));
}

void InGameAdSampleTouchRotation::OnDrag(engine::PointerEventData& e) {
    auto* target = Target.lock();
    if (!target) return;
    auto& t = target->transform();
    // The turn as yaw about y after pitch about x (positive pitch looks down).
    const glm::vec3 forward = t.rotation() * glm::vec3(0, 0, 1);
    // Rounding can push forward.y slightly past 1, where asin would give NaN, hence the clamp.
    float pitch = glm::degrees(-std::asin(std::clamp(forward.y, -1.0f, 1.0f)));
    float yaw = glm::degrees(std::atan2(forward.x, forward.z));
    const float scale = InGameAdSampleScreenScaleFactor(gameObject());
    pitch = std::clamp(pitch - e.delta.y * Speed / scale, -90.0f, 90.0f);
    yaw += e.delta.x * Speed / scale;
    // Rebuilt from yaw and pitch alone, so any roll the target had is dropped.
    t.SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) * glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0)));
}

void InGameAdSampleInputAxisMovement::Update() {
    auto* target = Target.lock();
    if (!target) return;
    using engine::Input;
    auto axis = [](const char* minus1, const char* minus2, const char* plus1, const char* plus2) {
        // Opposite keys cancel to 0, and two keys for the same direction count once.
        return float((Input::GetKey(plus1) || Input::GetKey(plus2)) - (Input::GetKey(minus1) || Input::GetKey(minus2)));
    };
    const float horizontal = axis("a", "left", "d", "right"), vertical = axis("s", "down", "w", "up"), vertical2 = axis("q", "q", "e", "e");
    auto& t = target->transform();
    t.SetPosition(t.position() + (t.right() * horizontal + t.up() * vertical2 + t.forward() * vertical) * (Speed * engine::Time::deltaTime));
}

} // namespace QuillfenZephylSDK
