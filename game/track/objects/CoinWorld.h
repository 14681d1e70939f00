#pragma once
// A coin on the track, from the pool. Any car that drives through takes it; only the
// player's car is paid (one pickup coin). A taken coin stays lent out, hidden, until its
// chunk hands it back.
#include "game/core/pools/PooledObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/CircleCollider2D.h"

namespace Korvella::Core {

class Car;

class CoinWorld : public PooledObject {
public:
    engine::Ref<engine::GameObject> _child;   // the visible part
    engine::Ref<engine::CircleCollider2D> cc;
    bool got = false;
    engine::Ref<Car> car;   // the car that took it

    void Init() override;
    void Lent() override { Activated(); }

protected:
    void OnEnable() override { Activated(); }
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void Activated();
};

} // namespace Korvella::Core
