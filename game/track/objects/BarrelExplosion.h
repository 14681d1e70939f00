#pragma once
// The blast of an explosion: during its second half-second it sets off any barrel that
// touches it, then it is gone.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/CircleCollider2D.h"

namespace Korvella::Core {

class BarrelExplosion : public engine::Behaviour {
public:
    engine::Ref<engine::CircleCollider2D> cc;

protected:
    void Start() override { StartRoutine(Run()); }
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Routine Run();
};

} // namespace Korvella::Core
