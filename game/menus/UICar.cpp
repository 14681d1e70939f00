/*
 * Assembles a layered car picture and animates it on unscaled time. Create builds the layers and
 * fills the refs that the other methods need; SetBody then gives them a model's sprites and wheel
 * positions. Update turns the shadow, wheels, body and window by one shared angle, while DropIn
 * moves and scales the container above them, so a car can fall and turn at once.
 */
#include "game/menus/UICar.h"

#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "engine/render/Sprite.h"
#include "game/core/util/EasingFunction.h"
#include "game/core/util/Ulvo.h"

namespace Korvella::Core {
namespace {

engine::RectTransform& Layer(const char* name, engine::Transform& parent) {
    auto& object = engine::GameObject::Create(name, &parent);
    return object.AddComponent<engine::RectTransform>();
}

engine::Image& ImageLayer(const char* name, engine::Transform& parent) {
    auto& rect = Layer(name, parent);
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    // Keeps the picture from catching presses.
    image.raycastTarget = false;
    return image;
}

} // namespace

UICar& UICar::Create(engine::GameObject& root) {
    auto* rootRect = root.GetComponent<engine::RectTransform>();
    if (!rootRect) rootRect = &root.AddComponent<engine::RectTransform>();
    UICar& car = root.AddComponent<UICar>();
    car._transform = rootRect;
    auto& container = Layer("Car", root.transform());
    car._carContainerTransform = &container;
    // Drawn back to front: shadow, wheels, body, window.
    auto& shadow = ImageLayer("Shadow", container.transform());
    shadow.color = {0, 0, 0, 0.35f};
    car.shadowImage = &shadow;
    car._shadowTransform = &shadow.rectTransform();
    auto& wheels = Layer("Wheels", container.transform());
    car._wheelsTransform = &wheels;
    auto wheel = engine::Sprite::Find("Cars/wheel");
    auto makeWheel = [&](const char* name, engine::Ref<engine::RectTransform>& rect, engine::Ref<engine::Image>& image) {
        auto& w = ImageLayer(name, wheels.transform());
        w.sprite = wheel;
        // Without a sprite there is no native size to take, so the wheel keeps its default size.
        if (wheel) w.SetNativeSize();
        rect = &w.rectTransform();
        image = &w;
    };
    makeWheel("Left Front", car._leftFrontWheelRect, car._leftFrontWheelImage);
    makeWheel("Right Front", car._rightFrontWheelRect, car._rightFrontWheelImage);
    makeWheel("Left Rear", car._leftRearWheelRect, car._leftRearWheelImage);
    makeWheel("Right Rear", car._rightRearWheelRect, car._rightRearWheelImage);
    auto& body = ImageLayer("Body", container.transform());
    car.bodyImage = &body;
    car._bodyTransform = &body.rectTransform();
    auto& window = ImageLayer("Window", container.transform());
    car.windowImage = &window;
    car._windowTransform = &window.rectTransform();
    return car;
}

void UICar::SetBody(const CarBodyData& data) {
    // Only the address is kept, so the data must outlive the use of carBodyData.
    carBodyData = &data;
    auto bodySprite = engine::Sprite::Find(data.bodySprite);
    auto windowSprite = engine::Sprite::Find(data.windowSprite);
    // The sheets put each sprite's pivot at the car's origin, where the axles are measured from.
    auto show = [](engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite) {
        if (!image) return;
        // Assigned even when null, so an earlier model's picture does not linger; size and pivot
        // then stay as they were.
        image->sprite = sprite;
        if (!sprite) return;
        image->SetNativeSize();
        image->rectTransform().pivot = sprite->pivot;
    };
    show(bodyImage.lock(), bodySprite);
    // The shadow takes the body's sprite, so its outline matches; its dark colour comes from
    // Create.
    show(shadowImage.lock(), bodySprite);
    show(windowImage.lock(), windowSprite);
    struct Wheel {
        engine::Ref<engine::RectTransform>& rect;
        engine::Ref<engine::Image>& image;
        float x, y;
        bool shown;
    };
    // Axle width gives x, mirrored for the left side, and axle position gives y. With pxUnit 3, a
    // width of 10 puts the wheels at x -30 and 30.
    Wheel wheels[] = {
        {_leftFrontWheelRect, _leftFrontWheelImage, -pxUnit * data.axleWidth, pxUnit * data.frontAxlePos, data.frontLeft},
        {_rightFrontWheelRect, _rightFrontWheelImage, pxUnit * data.axleWidth, pxUnit * data.frontAxlePos, data.frontRight},
        {_leftRearWheelRect, _leftRearWheelImage, -pxUnit * data.axleWidth, pxUnit * data.rearAxlePos, data.rearLeft},
        {_rightRearWheelRect, _rightRearWheelImage, pxUnit * data.axleWidth, pxUnit * data.rearAxlePos, data.rearRight},
    };
    for (auto& w : wheels) {
        if (auto* rect = w.rect.lock()) {
            rect->anchoredPosition = {w.x, w.y};
            rect->transform().localPosition.z = 0;
        }
        // Wheels the model lacks are disabled, not destroyed, so a later SetBody can show them
        // again.
        if (auto* image = w.image.lock()) image->SetEnabled(w.shown);
    }
}

// The shadow is left out, because tinting it white on unlock would replace its translucent black.
void UICar::SetLocked(bool locked) {
    engine::Color c = locked ? lockedColor : engine::Color::White();
    for (auto* image : {bodyImage.lock(), windowImage.lock(), _leftFrontWheelImage.lock(), _rightFrontWheelImage.lock(),
                        _leftRearWheelImage.lock(), _rightRearWheelImage.lock()})
        if (image) image->color = c;
}

void UICar::Start() {
    // Starts at the full target speed, so Update has no ramp to play when the car first appears.
    rotationSpeed = inFastSpeed ? fastSpeed : speed;
    // A random start angle keeps several cars on one screen from turning in step.
    rotation = engine::Random::Range(0.0f, 360.0f);
}

void UICar::Update() {
    float dt = engine::Time::unscaledDeltaTime;
    float target = inFastSpeed ? fastSpeed : speed;
    // Closes a share of the gap per frame: at 60 frames per second that is 1/30, so switching from
    // 10 to 200 first adds about 6.3. The clamp prevents overshooting on frames longer than half a
    // second.
    rotationSpeed = engine::Mathf::Lerp(rotationSpeed, target, engine::Mathf::Clamp01(2 * dt));
    rotation += dt * rotationSpeed;
    if (auto* shadow = _shadowTransform.lock()) {
        // The offset ignores rotation, so the shadow stays on the same side while the car turns.
        glm::vec2 offset = Ulvo::GetVector2(sunAngle, shadowDistance);
        shadow->anchoredPosition = offset;
        shadow->transform().localPosition.z = 0;
    }
    for (auto* layer : {_shadowTransform.lock(), _wheelsTransform.lock(), _bodyTransform.lock(), _windowTransform.lock()})
        if (layer) layer->transform().SetLocalAngle(rotation);
}

void UICar::DoDropIn() {
    // Two drops at once would both write the container's position and scale, so the running one is
    // stopped first.
    dropInRoutine.Stop();
    dropInRoutine = StartRoutine(DropIn());
}

void UICar::SetScale(engine::Ref<engine::RectTransform>& rect, glm::vec3 scale) {
    if (auto* r = rect.lock()) r->transform().localScale = scale;
}

engine::Routine UICar::DropIn() {
    // Fall.
    float elapsed = 0;
    while (elapsed < 0.25f) {
        // f runs from 0 to 1 with a slow start. At f 0 the car is 750 up at scale 3 with the
        // shadow at 0.2; at f 0.5 it is 375 up at scale 2 with the shadow at 0.6.
        float f = engine::Mathf::Clamp01(EasingFunction::EaseInSine(0, 1, elapsed / 0.25f));
        if (auto* c = _carContainerTransform.lock()) c->anchoredPosition = {0, 750 * (1 - f)};
        SetScale(_carContainerTransform, glm::vec3(3 + (1 - 3) * f));
        SetScale(_shadowTransform, glm::vec3(0.2f + (1 - 0.2f) * f));
        co_await engine::NextFrame{};
        elapsed += engine::Time::unscaledDeltaTime;
    }
    // The loop ends on the first frame at or past 0.25 s, without drawing f = 1, so the resting
    // values are set here.
    if (auto* c = _carContainerTransform.lock()) c->anchoredPosition = {0, 0};
    SetScale(_carContainerTransform, glm::vec3(1));
    SetScale(_shadowTransform, glm::vec3(1));
    // Squash.
    elapsed = 0;
    while (elapsed < 0.25f) {
        // The curve peaks at 1 after 30% of the time, 0.075 s in, where s is 0.2: the container
        // and shadow widen to 1.2 and the wheels to 1.3, in x only.
        float s = squashCurve.Evaluate(elapsed / 0.25f) * 0.2f;
        for (auto* wheel : {&_leftFrontWheelRect, &_rightFrontWheelRect, &_leftRearWheelRect, &_rightRearWheelRect})
            SetScale(*wheel, {1 + 1.5f * s, 1, 1});
        SetScale(_carContainerTransform, {1 + s, 1, 1});
        SetScale(_shadowTransform, {1 + s, 1, 1});
        co_await engine::NextFrame{};
        elapsed += engine::Time::unscaledDeltaTime;
    }
    for (auto* wheel : {&_leftFrontWheelRect, &_rightFrontWheelRect, &_leftRearWheelRect, &_rightRearWheelRect})
        SetScale(*wheel, glm::vec3(1));
    // Clears whatever stretch the last drawn frame left behind.
    SetScale(_carContainerTransform, glm::vec3(1));
    SetScale(_shadowTransform, glm::vec3(1));
}

} // namespace Korvella::Core
