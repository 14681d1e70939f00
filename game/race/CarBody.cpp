/*
 * Builds a car's stack of sprite layers, dresses it with a model's sprites and measurements, and
 * shifts the layers against each other on every frame. Create makes the hierarchy once and SetBody
 * can then apply a model to it. FixedUpdate collects rigid body velocities on physics steps, and
 * SetPositions, run from Update, turns the oldest and newest of them into a lean. The layers are
 * held as Refs and locked before use, so a layer that is gone is skipped.
 */
#include "game/race/CarBody.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "game/core/dev/GameTests.h"
#include "game/core/util/Ulvo.h"
#include "game/race/Car.h"

#include <cmath>
#include <cstring>

namespace Korvella::Core {
namespace {

using engine::Mathf::Clamp;
using engine::Mathf::Clamp01;

float Length(glm::vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Length(glm::vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
// Clamping t keeps the result between a and b, so a long frame cannot overshoot the target.
glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, float t) { return a + (b - a) * Clamp01(t); }

// Drawn back to front inside each car: shadow, wheels, body, window; each of the last two
// leaves the order above it for what is drawn over it (the damage tints).
enum Order { kShadow = 0, kWheels = 1, kBody = 2, kWindow = 4 };

engine::Transform& Layer(const char* name, engine::Transform& parent) {
    return engine::GameObject::Create(name, &parent).transform();
}

// A bytewise test is stricter than ==: 0.0 and -0.0 count as different, which costs one needless
// recalculation but never keeps a stale result.
template <class T> bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

// The layer's turn about z in degrees, read again only when its rotation has other bits.
template <class Turn> float LocalAngle(const engine::Transform& t, Turn& last) {
    if (!last.known || !SameBits(last.rotation, t.localRotation)) last = {true, t.localAngle(), t.localRotation};
    return last.degrees;
}

// Turns the layer to `degrees` about z, unless it already stands at that very turn.
template <class Turn> void SetLocalAngle(engine::Transform& t, float degrees, Turn& last) {
    // The rotation is compared as well as the degrees, so a layer that other code has turned since
    // the last call is set again even when the requested angle is unchanged.
    if (last.known && SameBits(last.degrees, degrees) && SameBits(last.rotation, t.localRotation)) return;
    t.SetLocalAngle(degrees);
    last = {true, degrees, t.localRotation};
}

engine::SpriteRenderer& SpriteLayer(const char* name, engine::Transform& parent, int order) {
    auto& renderer = engine::GameObject::Create(name, &parent).AddComponent<engine::SpriteRenderer>();
    renderer.sortingOrder = order;
    return renderer;
}

} // namespace

// The rigid body and the Car are looked up on `root`, so both must be added before this call.
// Without a rigid body no velocities are recorded and the body never leans.
CarBody& CarBody::Create(engine::GameObject& root, engine::BoxCollider2D* collider) {
    auto& body = root.AddComponent<CarBody>();
    body._transform = &root.transform();
    body._collider = collider;
    body.rb = root.GetComponent<engine::Rigidbody2D>();
    body.car = root.GetComponent<Car>();
    auto& spin = Layer("Car Container", root.transform());
    body._carContainerTransform = &spin;
    // The shadow stays on the ground; everything else rises with the lift container.
    auto& shadow = SpriteLayer("Shadow", spin, kShadow);
    // Black at 35% opacity: the shadow shares the body's sprite, and this tint reduces it to a
    // dark silhouette.
    shadow.color = {0, 0, 0, 0.35f};
    body.shadowRenderer = &shadow;
    body._shadowTransform = &shadow.transform();
    auto& lift = Layer("Container", spin);
    body._containerTransform = &lift;
    auto wheelSprite = engine::Sprite::Find("Cars/wheel");
    auto wheel = [&](const char* name, engine::Ref<engine::Transform>& at, engine::Ref<engine::SpriteRenderer>& renderer) {
        auto& w = SpriteLayer(name, lift, kWheels);
        w.sprite = wheelSprite;
        at = &w.transform();
        renderer = &w;
    };
    wheel("Front Left Wheel", body.frontLeftWheel, body.frontLeftWheelSpriteRenderer);
    wheel("Front Right Wheel", body.frontRightWheel, body.frontRightWheelSpriteRenderer);
    wheel("Rear Left Wheel", body.rearLeftWheel, body.rearLeftWheelSpriteRenderer);
    wheel("Rear Right Wheel", body.rearRightWheel, body.rearRightWheelSpriteRenderer);
    // The front wheels turn about their own centres.
    body._leftWheel = body.frontLeftWheel;
    body._rightWheel = body.frontRightWheel;
    auto& bodyRenderer = SpriteLayer("Body", lift, kBody);
    body.bodyRenderer = &bodyRenderer;
    body._bodyTransform = &bodyRenderer.transform();
    auto& window = SpriteLayer("Window", lift, kWindow);
    body.windowRenderer = &window;
    body._windowTransform = &window.transform();
    return body;
}

// Keeps a pointer to the model, not a copy, so the model must outlive this body. SetPositions
// reads the window offset through it on later frames. The tint from SetDead is left as it was.
void CarBody::SetBody(const CarBodyData& given) {
    const CarBodyData* data = &given;
    const GameTests& switches = GameTests::Switches();
    // The test model replaces the given one only when the switch is on and a test asset is named.
    if (switches.testCar && !switches.testCarData.empty()) data = &switches.testCarData.Get();
    carBodyData = data;
    auto bodySprite = engine::Sprite::Find(data->bodySprite);
    auto windowSprite = engine::Sprite::Find(data->windowSprite);
    if (auto* r = bodyRenderer.lock()) r->sprite = bodySprite;
    if (auto* r = shadowRenderer.lock()) r->sprite = bodySprite;
    if (auto* r = windowRenderer.lock()) r->sprite = windowSprite;
    struct Wheel {
        engine::Ref<engine::Transform>& at;
        engine::Ref<engine::SpriteRenderer>& renderer;
        glm::vec2 position;
        bool shown;
    };
    // Left and right mirror each other about the centre line: with the default measurements the
    // front wheels stand at (-0.33, 0.616) and (0.33, 0.616), the rear ones at y = -0.412. A wheel
    // the model lacks is still placed, but its renderer is disabled.
    Wheel wheels[] = {
        {frontLeftWheel, frontLeftWheelSpriteRenderer, {-data->axleWidth, data->frontAxlePos}, data->frontLeft},
        {frontRightWheel, frontRightWheelSpriteRenderer, {data->axleWidth, data->frontAxlePos}, data->frontRight},
        {rearLeftWheel, rearLeftWheelSpriteRenderer, {-data->axleWidth, data->rearAxlePos}, data->rearLeft},
        {rearRightWheel, rearRightWheelSpriteRenderer, {data->axleWidth, data->rearAxlePos}, data->rearRight},
    };
    for (auto& w : wheels) {
        if (auto* t = w.at.lock()) t->localPosition = {w.position.x, w.position.y, 0};
        if (auto* r = w.renderer.lock()) r->SetEnabled(w.shown);
    }
    if (inGameCar && _collider) {
        _collider->SetSize(data->colliderSize);
        _collider->SetOffset(data->colliderOffset);
    }
}

// Only body and window darken; wheels and shadow keep their colours. Passing false restores plain
// white.
void CarBody::SetDead(bool dead) {
    engine::Color tint = dead ? engine::Color{0.2f, 0.2f, 0.2f, 1} : engine::Color::White();
    if (auto* r = bodyRenderer.lock()) r->color = tint;
    if (auto* r = windowRenderer.lock()) r->color = tint;
}

glm::vec2 CarBody::GetBodySize() const {
    auto* r = bodyRenderer.lock();
    return r && r->sprite ? glm::vec2(r->sprite->bounds().size()) : glm::vec2(0);
}

glm::vec2 CarBody::GetWindowSize() const {
    auto* r = windowRenderer.lock();
    return r && r->sprite ? glm::vec2(r->sprite->bounds().size()) : glm::vec2(0);
}

// Read from the layer itself, so a value given to SetContainerRotation or SetDriftRotation shows
// up here only after the next SetPositions.
float CarBody::ContainerRotation() const {
    auto* t = _carContainerTransform.lock();
    return t ? t->localAngle() : 0.0f;
}

void CarBody::Start() {
    velocityList.clear();
    // One slot more than the limit, because FixedUpdate appends before it trims and the list
    // briefly holds 21 entries.
    velocityList.reserve(kVelocitySteps + 1);
}

void CarBody::FixedUpdate() {
    if (!inGameCar || !rb) return;
    velocityList.push_back(rb->velocity());
    while (velocityList.size() > kVelocitySteps) velocityList.erase(velocityList.begin());
}

void CarBody::Update() { SetPositions(engine::Time::deltaTime); }

void CarBody::SetPositions(float dt) {
    auto* self = _transform.lock();
    auto* spin = _carContainerTransform.lock();
    float carAngle = self ? self->localAngle() : 0.0f;

    // 1. The angle the stack is seen at.
    carRotation = carAngle + (spin ? LocalAngle(*spin, spinRead_) : 0.0f);
    rotation.z = carRotation;

    // 2. Lift, toward the camera.
    if (auto* lift = _containerTransform.lock()) lift->localPosition = {0, 0, -inAirAmount * inAirMultiplier};

    // 3. The shadow falls away from the sun, and further the higher the floor under the car.
    const glm::vec2 floorFrom{sunAngle + 180, floorLevel * inAirMultiplier};
    // The offset depends only on the sun angle and the floor height, so it is recalculated only
    // when one of them changes.
    if (!shadowFloorKnown_ || !SameBits(shadowFloorFrom_, floorFrom)) {
        shadowFloorGot_ = Ulvo::GetVector2(floorFrom.x, floorFrom.y);
        shadowFloorFrom_ = floorFrom;
        shadowFloorKnown_ = true;
    }
    shadowFloorPos = shadowFloorGot_;
    // The shadow is a child of the turning stack, so the stack's angle is taken off first: with
    // the sun at -45 and the stack at 30 degrees the local angle is -75, which the turn brings
    // back to -45 on screen.
    shadowPos = Ulvo::GetVector2(sunAngle - carRotation, shadowMoveAmount);
    if (auto* shadow = _shadowTransform.lock()) {
        glm::vec2 p = shadowPos + shadowFloorPos;
        shadow->localPosition = {p.x, p.y, 0};
    }

    // 4. The side of the body toward the sun.
    shadowMaskPos = Ulvo::GetVector2(sunAngle - carRotation + 180, shadowMaskMoveAmount);

    // 5. Steered wheels.
    wheelRotation.z = steering;
    if (auto* w = _leftWheel.lock()) SetLocalAngle(*w, wheelRotation.z, leftWheelSet_);
    if (auto* w = _rightWheel.lock()) SetLocalAngle(*w, wheelRotation.z, rightWheelSet_);

    // 6. The lean: against the change of velocity over the held steps, and back while rising.
    glm::vec2 e{0, 0};
    // Needs two samples for a difference. Until then the target stays at zero, which is why a
    // display car, whose list stays empty, does not lean.
    if (velocityList.size() >= 2) {
        // Oldest minus newest points against the acceleration: speeding up pushes the body
        // backward, braking pushes it forward.
        glm::vec2 d = velocityList.front() - velocityList.back();
        // With the default multiplier of 20, a velocity change of 0.9 gives 0.6 and, after the
        // halving below, a lean of 0.3. Changes of 1.125 or more all give the cap of 0.375.
        float m = Length(d) * inertiaMultiplier / 30;
        // Velocities are in world space; subtracting the car's angle brings the direction into the
        // car's own frame.
        glm::vec2 g = Ulvo::GetVector2(Ulvo::AngleOf(d) - carAngle, Clamp(m, 0.0f, 0.75f) * 0.5f);
        float k = Clamp01(dt * 50);
        inAirMovement = Lerp(inAirMovement, {0, -airSpeed * airSpeedMultiplier}, k);
        e = g + inAirMovement;
        float l = Length(e);
        // Limits the sum of lean and air movement to 0.75 while keeping its direction. The test
        // also avoids dividing by a zero length.
        if (l > 0.75f) e *= 0.75f / l;
    }

    // 7. The body swings out quickly and settles back slowly.
    float rate = Clamp01(Length(bodyPosition) < Length(e) ? dt * 50 : dt * 20);
    // In a frame of 0.01 s the quick rate covers half the remaining distance and the slow one a
    // fifth. With dt at zero the lean holds still.
    glm::vec2 lean = Lerp({bodyPosition.x, bodyPosition.y}, e, rate);
    bodyPosition = {lean.x, lean.y, zAmount};
    windowPos.z = zAmount;
    if (auto* b = _bodyTransform.lock()) b->localPosition = {bodyPosition.x, bodyPosition.y, zAmount};

    // 8. The window sits higher, so it moves half as far again.
    if (auto* w = _windowTransform.lock()) {
        glm::vec2 model = carBodyData ? carBodyData->windowPos : glm::vec2(0);
        // A lean of 0.2 moves the window 0.3 from its place on the model, so it slides 0.1 across
        // the body.
        glm::vec2 p = model + glm::vec2(windowPos.x, windowPos.y) + 1.5f * lean;
        w->localPosition = {p.x, p.y, zAmount + 1.5f * zAmount};
    }

    // 9. Spin.
    containerRotation.z = _driftRotation + _autoDriveRotation;
    // Done last, so the angle read at the top of this method is the one left by the previous
    // frame.
    if (spin) SetLocalAngle(*spin, containerRotation.z, spinSet_);
}

} // namespace Korvella::Core
