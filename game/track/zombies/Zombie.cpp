/*
 * Builds the two zombie templates and carries a zombie through its uses. StartUse places it and
 * switches on its animator and collider, Update pushes it with the force that ReAim last worked
 * out, and EndUse stops and parks it. The object itself is kept between uses, so `inUse` decides
 * whether Update and the trigger do anything.
 */
#include "game/track/zombies/Zombie.h"

#include "game/core/MasterManager.h"
#include "game/core/audio/AudioController.h"
#include "game/core/pools/PooledParticleManager.h"
#include "game/core/util/Ulvo.h"
#include "game/race/Car.h"
#include "game/race/TrackManager.h"
#include "game/track/objects/TrackLayers.h"

#include "engine/anim/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <string>

namespace Korvella::Core {
namespace {

// A zombie's sprite shambles on a child, so that its animation turns the body and not the
// object that physics moves.
void BuildZombie(engine::GameObject& root, ZombieType type, const std::string& sprite, float radius) {
    root.layer = TrackTriggersLayer();
    auto& rb = root.AddComponent<engine::Rigidbody2D>();
    // Without gravity, the force added in Update is the only push a zombie gives itself.
    rb.SetGravityScale(0);
    auto& cc = root.AddComponent<engine::CircleCollider2D>();
    cc.SetRadius(radius);
    cc.SetTrigger(true);
    auto& body = engine::GameObject::Create("Body", &root.transform());
    auto& look = body.AddComponent<engine::SpriteRenderer>();
    look.sprite = engine::Sprite::Find(sprite);
    look.sortingOrder = 7;   // stands over the road like the placed objects
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetController(engine::Assets::Load<engine::AnimatorController>("Ambient/Zombie"));
    auto& zombie = root.AddComponent<Zombie>();
    zombie.rb = &rb;
    zombie.cc = &cc;
    zombie.spriteRenderer = &look;
    zombie.animator = &animator;
    zombie.zombieType = type;
    if (type == ZombieType::Boomer) {   // a boomer pays nothing and goes up in flames
        zombie.doCoinCollect = false;
        zombie.doExplosion = true;
    }
}

} // namespace

engine::Transform& Zombie::Own() {
    engine::Transform* own = _transform.lock();
    return own ? *own : transform();
}

void Zombie::BuildStandard(engine::GameObject& root) {
    // The whole-number range leaves out its upper end, so this picks 1 or 2, the two looks.
    BuildZombie(root, ZombieType::Standard, "Track/zombie_" + std::to_string(engine::Random::Range(1, 3)), 0.3f);
}

void Zombie::BuildBoomer(engine::GameObject& root) { BuildZombie(root, ZombieType::Boomer, "Track/zombie_boomer", 0.45f); }

void Zombie::OnEnable() {
    // The scaling below multiplies the fields in place, so it may run only once for an object; a
    // second pass would scale values already scaled. Pace, limits and tint therefore stay the same
    // through all of a pooled zombie's uses.
    if (setUp_) return;
    setUp_ = true;
    auto* anim = animator.lock();
    elapsedTime = engine::Random::Range(0.0f, reAimSeconds);
    if (zombieType == ZombieType::Boomer) {
        float pace = engine::Random::Range(0.2f, 0.3f);
        if (anim) anim->speed = pace;
        // From the default values, a boomer gets a force of 1 and clamps of 0.5.
        speed /= 2, maxSpeedX /= 2, maxSpeedY /= 2;
    } else {
        // Each value draws its own factor: the default force of 2 ends up between 0.6 and 4,
        // independently of the two clamps.
        speed *= engine::Random::Range(0.3f, 2.0f);
        maxSpeedX *= engine::Random::Range(0.3f, 2.0f);
        maxSpeedY *= engine::Random::Range(0.3f, 2.0f);
        float pace = engine::Random::Range(0.6f, 1.2f);
        if (anim) anim->speed = pace;
    }
    float r = engine::Random::Range(0.5f, 1.0f), g = engine::Random::Range(0.5f, 1.0f), b = engine::Random::Range(0.5f, 1.0f);
    if (auto* look = spriteRenderer.lock()) look->color = {r, g, b, 1};
}

void Zombie::StartUse(glm::vec2 position) {
    if (auto* anim = animator.lock()) anim->SetEnabled(true);
    if (auto* c = cc.lock()) c->SetEnabled(true);
    Own().SetPosition({position.x, position.y, 0});
    inUse = true;
    // A random starting phase spreads the re-aims of zombies started together over different
    // frames.
    elapsedTime = engine::Random::Range(0.0f, reAimSeconds);
}

void Zombie::EndUse() {
    inUse = false;
    // Stopped before it is parked, or the body would drift on with the speed it had.
    if (auto* body = rb.lock()) body->SetVelocity({0, 0});
    if (auto* anim = animator.lock()) anim->SetEnabled(false);
    Own().SetPosition({0, -500, 0});
    if (auto* c = cc.lock()) c->SetEnabled(false);
}

void Zombie::Update() {
    if (!inUse) return;
    elapsedTime += engine::Time::deltaTime;
    if (elapsedTime > reAimSeconds) {
        elapsedTime = 0;
        ReAim();
        // ReAim may just have ended the use, and a parked zombie must not be pushed.
        if (!inUse) return;
    }
    if (auto* body = rb.lock()) body->AddForce(moveVector);
}

void Zombie::ReAim() {
    auto* manager = TrackManager::instance.lock();
    Car* car = manager ? manager->player : nullptr;
    if (!car) return;   // nobody to chase: it keeps its course
    glm::vec3 target = car->position;
    const float carSpeed = glm::length(car->velocity);
    // The direction has length 1, so the aim lies one unit ahead at whatever speed: a car at (3,
    // 40) with velocity (0, 12) gives (3, 41). A car that hardly moves is aimed at directly, which
    // also avoids dividing by zero.
    if (carSpeed > 1e-5f) target += glm::vec3(car->velocity / carSpeed, 0);
    const glm::vec3 at = Own().position();
    auto* look = spriteRenderer.lock();
    // Both conditions are needed: a zombie ahead of the car stays in use while off screen, and a
    // passed one stays while it can be seen. Without a sprite renderer it counts as unseen.
    if (car->position.y > at.y && !(look && look->isVisible())) {   // passed and out of sight
        EndUse();
        return;
    }
    const glm::vec3 towards = target - at;
    const float length = glm::length(towards);
    // A zombie exactly on its target gets no direction, and so no force, instead of a division by
    // zero.
    glm::vec2 direction = length > 1e-5f ? glm::vec2(towards / length) : glm::vec2(0, 0);
    if (randomiseMovement) direction = Ulvo::RotateVector2(direction, engine::Random::Range(-30.0f, 30.0f));
    moveVector = direction * speed;
    if (auto* body = rb.lock()) {
        glm::vec2 v = body->velocity();
        // Each axis is limited on its own, and only at a re-aim: with clamps of 1, a velocity of
        // (3, -0.5) becomes (1, -0.5).
        body->SetVelocity({std::clamp(v.x, -maxSpeedX, maxSpeedX), std::clamp(v.y, -maxSpeedY, maxSpeedY)});
    }
}

void Zombie::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!inUse) return;
    // The collider that was touched may sit on a child of the car, so the search goes up through
    // its parents.
    Car* car = other.GetComponentInParent<Car>();
    if (!car) return;
    if (auto* body = rb.lock()) body->SetVelocity({0, 0});
    // Taken before EndUse moves the object away, since the hit and the effects belong at this
    // spot.
    const glm::vec2 at(Own().position());
    car->HitZombie(zombieType == ZombieType::Boomer, at);
    if (auto* particles = PooledParticleManager::instance.lock()) {
        particles->DoParticle(ParticleType::ZombieSplat1, at);
        particles->DoParticle(ParticleType::ZombieSplat2, at);
        if (doCoinCollect) {
            particles->DoParticle(ParticleType::ZombieBodySplat, at);
            particles->DoParticle(ParticleType::CoinCollect2, at);
        }
        if (doExplosion)
            for (ParticleType blast : {ParticleType::Explosion1, ParticleType::Explosion2, ParticleType::Explosion3,
                                       ParticleType::Explosion4, ParticleType::Explosion5})
                particles->DoParticle(blast, at);
    }
    AudioController::PlayClip(MasterManager::AudioReferences().GetSplatSound());
    // Clears `inUse`, so another collider of the same car that enters later causes no second hit.
    EndUse();
}

} // namespace Korvella::Core
