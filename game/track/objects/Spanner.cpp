#include "game/track/objects/Spanner.h"

#include "game/core/GameVars.h"
#include "game/core/MasterManager.h"
#include "game/race/Car.h"

#include "game/track/objects/TrackEffects.h"

namespace Korvella::Core {

void Spanner::Init() {
    PooledObject::Init();
    got = false;
    if (auto* c = cc.lock()) c->SetEnabled(true);
    transform().localScale = {1, 1, 1};
}

void Spanner::Activated() {
    Init();
    if (auto* child = _child.lock()) child->SetActive(true);
}

void Spanner::OnTriggerEnter2D(engine::Collider2D& other) {
    if (got || GameVars::isDemoScene) return;
    Car* car = other.GetComponentInParent<Car>();
    if (!car || !car->isPlayer) return;
    if (auto* c = cc.lock()) c->SetEnabled(false);
    car->IncrementHealth(MasterManager::GameData().healthGainedBySpanner);
    got = true;
    chunkID = -1;
    MakeEffect(effect, transform().position());
    if (auto* child = _child.lock()) child->SetActive(false);
    inUse = false;   // back in its pool at once
}

} // namespace Korvella::Core
