#pragma once
// A repair spanner on the track, from the pool: the player's car that drives through heals
// by the game data's healthGainedBySpanner; the spanner goes back to its pool at once.
#include "game/core/pools/PooledObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/CircleCollider2D.h"

#include <string>

namespace Korvella::Core {

class Spanner : public PooledObject {
public:
    engine::Ref<engine::GameObject> _child;   // the visible part
    engine::Ref<engine::CircleCollider2D> cc;
    std::string effect;                       // template made at the pickup (none when empty)
    bool got = false;

    void Init() override;
    void Lent() override { Activated(); }

protected:
    void OnEnable() override { Activated(); }
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void Activated();
};

} // namespace Korvella::Core
