#pragma once
// Base of the pooled pickups (coins, spanners): a visible part and a trigger that a car
// collects once. A copy taken from its pool again is whole again: shown, collectable, at its
// own size.
#include "game/core/pools/PooledObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/CircleCollider2D.h"

namespace Korvella::Core {

class TrackPickup : public PooledObject {
public:
    engine::Ref<engine::GameObject> _child;   // the visible part
    engine::Ref<engine::CircleCollider2D> cc;
    bool got = false;

    // The reset: collectable at its own size; the visible part is left as it is.
    void Init() override {
        PooledObject::Init();
        got = false;
        if (auto* c = cc.lock()) c->SetEnabled(true);
        transform().localScale = {1, 1, 1};
    }
    void Lent() override { Activated(); }

protected:
    void OnEnable() override { Activated(); }
    // Taken: no more contacts, no chunk of its own any more, the visible part hidden.
    void Collect() {
        if (auto* c = cc.lock()) c->SetEnabled(false);
        got = true;
        chunkID = -1;
        if (auto* child = _child.lock()) child->SetActive(false);
    }

private:
    void Activated() {
        Init();
        if (auto* child = _child.lock()) child->SetActive(true);
    }
};

} // namespace Korvella::Core
