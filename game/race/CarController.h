#pragma once
// Turns the player's one thumb into what the driving model needs: power while a touch is held,
// a steering angle from the thumb's sideways travel since the touch began, and from that angle
// an aim point in front of the car.
#include "game/race/CarDrivingSettings.h"

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <deque>
#include <memory>

namespace Korvella::Core {

class CarController final : public engine::Behaviour {
public:
    float lookAheadAmount = 2;     // distance of the aim point from the car
    float touchMultiplier = 0.1f;  // degrees of steering per pixel of sideways travel
    std::shared_ptr<const CarDrivingSettings> carDrivingSettings;
    glm::vec2 aimPoint{0, 0};
    glm::vec2 arrowPoint{0, 0};    // offset of the direction arrow from the car
    bool powerOn = false;
    float angle = 0;               // degrees, 0 facing up the screen
    float angleStartTouch = 0;
    bool doneFirstTouch = false;
    float lastTapTime = -1000;
    bool disableTouch = false;
    engine::Event<> OnJump, OnDoubleTap;
    std::deque<glm::vec2> touchList;   // the touch positions of the last physics steps
    glm::vec2 touchStartPos{0, 0}, touchPos{0, 0};
    float facingAngle = 0;         // the road's rotation, written by the car
    float roadStress = 1;          // the road's straightness, written by the car
    float lerpedRoadStress = 1;
    float _facingAngle = 0;

    // The thumb's travel over the kept history while a touch is held.
    glm::vec2 TouchDifference() const;

    void TouchStarted();
    void TouchEnded() { powerOn = false; }

    void Start() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;

private:
    engine::Subscription started_, ended_;
};

} // namespace Korvella::Core
