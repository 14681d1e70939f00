/*
 * Rewards the player's car for one hit and removes the sign; computer cars leave it standing.
 */
#include "game/track/objects/CoinSign.h"

#include "game/core/MasterManager.h"
#include "game/core/audio/AudioController.h"
#include "game/race/Car.h"
#include "game/track/objects/TrackEffects.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace Korvella::Core {

void CoinSign::OnTriggerEnter2D(engine::Collider2D& other) {
    Car* car = other.GetComponentInParent<Car>();
    if (smashed_ || !car || !car->isPlayer) return;
    // Set before the rewards, so a further contact that arrives before the object is gone pays
    // nothing.
    smashed_ = true;
    car->CoinSign();
    if (isNitroSign) car->FillNitro();
    AudioController::PlayClip(MasterManager::AudioReferences().GetCrateSound());
    // The effect copies the sign's place and rotation, so it is made before the sign is destroyed.
    MakeEffect(particleEffect, transform().position(), transform().rotation());
    engine::GameObject::Destroy(&gameObject());
}

} // namespace Korvella::Core
