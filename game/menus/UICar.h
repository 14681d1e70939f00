#pragma once
// The turning top-down picture of a car model in the menus: body, window, a drop shadow
// cast by a fixed sun, and the wheels the model has. It turns slowly for ever (on real time,
// so it keeps turning while the game is paused), can spin fast, be tinted as locked, and
// drop in from above with a squash.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/race/CarBodyData.h"

namespace Korvella::Core {

class UICar final : public engine::Behaviour {
public:
    const CarBodyData* carBodyData = nullptr;
    engine::Ref<engine::RectTransform> _transform;
    engine::Ref<engine::RectTransform> _carContainerTransform;
    engine::Ref<engine::RectTransform> _bodyTransform, _windowTransform, _shadowTransform, _wheelsTransform;
    engine::Ref<engine::RectTransform> _leftFrontWheelRect, _rightFrontWheelRect, _leftRearWheelRect, _rightRearWheelRect;
    engine::Ref<engine::Image> bodyImage, shadowImage, windowImage;
    engine::Ref<engine::Image> _leftFrontWheelImage, _rightFrontWheelImage, _leftRearWheelImage, _rightRearWheelImage;
    float sunAngle = -45;
    float rotation = 0;
    float pxUnit = 3;
    float zAmount = 100;
    float shadowDistance = 100;
    float speed = 10;
    float fastSpeed = 200;
    engine::AnimationCurve squashCurve = engine::AnimationCurve({{0, 0}, {0.3f, 1}, {1, 0}});
    engine::Color lockedColor{0.15f, 0.15f, 0.2f, 1};
    float rotationSpeed = 0;
    engine::RoutineHandle dropInRoutine;
    bool inFastSpeed = false;

    // Builds the picture's layers under `root` (a UI object) and returns the picture.
    static UICar& Create(engine::GameObject& root);

    void SetBody(const CarBodyData& data);
    void SetLocked(bool locked);
    void DoDropIn();

    void Start() override;
    void Update() override;

private:
    engine::Routine DropIn();
    void SetScale(engine::Ref<engine::RectTransform>& rect, glm::vec3 scale);
};

} // namespace Korvella::Core
