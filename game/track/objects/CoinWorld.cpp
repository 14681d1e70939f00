/*
 * Handles a car touching a coin: the demo scene and coins already taken are ignored, and both the
 * taking and the first burst happen for whichever car came.
 */
#include "game/track/objects/CoinWorld.h"

#include "game/core/GameVars.h"
#include "game/core/MasterManager.h"
#include "game/core/audio/AudioController.h"
#include "game/core/pools/PooledParticleManager.h"
#include "game/race/Car.h"

#include "engine/platform/Random.h"

namespace Korvella::Core {

void CoinWorld::OnTriggerEnter2D(engine::Collider2D& other) {
    if (got || GameVars::isDemoScene) return;
    Car* taker = other.GetComponentInParent<Car>();
    if (!taker) return;
    // Sets got and switches the collider off first, so no second car can count the same coin.
    Collect();
    car = taker;
    // Counted before the player check, so computer cars' tallies grow too.
    ++taker->coinsTaken;
    glm::vec2 at(transform().position());
    auto* particles = PooledParticleManager::instance.lock();
    if (particles) particles->DoParticle(ParticleType::CoinCollect1, at);
    if (!taker->isPlayer) return;   // a computer car removes the coin and earns nothing
    taker->GetCoin();
    AudioController::PlayClip(MasterManager::AudioReferences().GetCoinSound(), engine::Random::Range(0.9f, 1.1f));
    if (particles) particles->DoParticle(ParticleType::CoinCollect2, at);
}

} // namespace Korvella::Core
