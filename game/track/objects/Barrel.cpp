/*
 * Runs a barrel's explosion as a timed routine that ends by setting off its neighbours. A car's
 * collision or another barrel's blast leads to Explode, which starts Explosion; the exploded flag
 * lets that sequence run once, so barrels in range of each other do not trigger one another
 * endlessly.
 */
#include "game/track/objects/Barrel.h"

#include "game/core/GameVars.h"
#include "game/core/MasterManager.h"
#include "game/core/audio/AudioController.h"
#include "game/race/Car.h"
#include "game/track/objects/TrackEffects.h"

#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"

#include <span>

namespace Korvella::Core {

void Barrel::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (exploded || !collision.collider || !collision.collider->GetComponentInParent<Car>()) return;
    Explode();
}

void Barrel::Explode() {
    if (exploded || !gameObject().activeInHierarchy()) return;
    StartRoutine(Explosion());
}

engine::Routine Barrel::Explosion() {
    if (exploded) co_return;
    // Set before the first wait, so hits during the explosion are ignored.
    exploded = true;
    co_await engine::WaitForFixedUpdate{};
    if (!GameVars::isDemoScene) AudioController::PlayClip(MasterManager::AudioReferences().GetExplosionSound());
    MakeEffect(particles, transform().position());
    if (auto* c = cc.lock()) c->SetEnabled(false);
    // Only the visible child goes now; the barrel's own object has to stay active to finish this
    // routine.
    if (auto* c = child.lock()) c->SetActive(false);
    co_await engine::WaitForSeconds{0.2f};   // game time
    results = {};
    // The results array holds 16 colliders, so one blast handles at most that many.
    int n = engine::Physics2D::OverlapCircle(transform().position2D(), 0.8f, std::span<engine::Collider2D*>(results));
    for (int i = 0; i < n; ++i)
        if (auto* other = results[size_t(i)] ? results[size_t(i)]->GetComponentInParent<Barrel>() : nullptr)
            if (other != this) other->Explode();
    engine::GameObject::Destroy(&gameObject());
}

} // namespace Korvella::Core
