/*
 * Sets off barrels touched by this object, through solid and trigger contacts alike. Run switches
 * the collider on after half a second and destroys the object half a second later; repeated
 * contacts do no more, since Barrel::Explode ignores a barrel already exploding.
 */
#include "game/track/objects/BarrelExplosion.h"

#include "game/track/objects/Barrel.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"

namespace Korvella::Core {

void BarrelExplosion::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (auto* barrel = collision.collider ? collision.collider->GetComponentInParent<Barrel>() : nullptr) barrel->Explode();
}

void BarrelExplosion::OnTriggerEnter2D(engine::Collider2D& other) {
    if (auto* barrel = other.GetComponentInParent<Barrel>()) barrel->Explode();
}

engine::Routine BarrelExplosion::Run() {
    co_await engine::WaitForSeconds{0.5f};   // game time
    if (auto* c = cc.lock()) c->SetEnabled(true);
    co_await engine::WaitForSeconds{0.5f};
    engine::GameObject::Destroy(&gameObject());
}

} // namespace Korvella::Core
