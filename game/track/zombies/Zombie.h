#pragma once
// A pooled zombie. In use, it shambles towards a point just ahead of the player's car, re-aimed
// every 0.2 s of game time, and returns to its pool once the player has passed it and it is
// off screen. Any car that touches it splats it and takes the hit (Car::HitZombie): a boomer
// slows and hurts the car, a standard zombie pays a pickup coin.
#include "game/track/zombies/ZombieType.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class CircleCollider2D;
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
} // namespace engine

namespace Korvella::Core {

class Zombie : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::CircleCollider2D> cc;           // a trigger
    engine::Ref<engine::SpriteRenderer> spriteRenderer; // tinted at start; decides when a passed zombie goes back
    engine::Ref<engine::Transform> _transform;          // this object's own when not set
    engine::Ref<engine::Animator> animator;             // off while pooled
    ZombieType zombieType = ZombieType::Standard;
    float speed = 2;                                    // force
    float maxSpeedX = 1, maxSpeedY = 1;                 // velocity clamps across and along
    bool doCoinCollect = true;                          // a splat also shows the body and coin effects
    bool doExplosion = false;                           // a splat also shows the five explosions
    bool randomiseMovement = true;                      // each re-aim turned by up to 30 degrees
    bool inUse = false;
    float elapsedTime = 0;                              // since the last re-aim
    bool beenHit = false;                               // nothing reads it
    glm::vec2 moveVector{0, 0};                         // the force of each frame

    static constexpr float reAimSeconds = 0.2f;

    void StartUse(glm::vec2 position);
    void EndUse();

    // The templates: a standard zombie in one of the two looks, and a boomer.
    static void BuildStandard(engine::GameObject& root);
    static void BuildBoomer(engine::GameObject& root);

protected:
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Transform& Own();
    void ReAim();

    bool setUp_ = false;
};

} // namespace Korvella::Core
