#pragma once
// An explosive barrel: a car hitting it sets it off; the blast sets off the barrels close by,
// one after another, and the barrel is gone. The damage comes from the obstacle beside it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/CircleCollider2D.h"

#include <array>
#include <string>

namespace Korvella::Core {

class Barrel : public engine::Behaviour {
public:
    engine::Ref<engine::CircleCollider2D> cc;
    engine::Ref<engine::GameObject> child;   // the visible part
    std::string particles;                   // explosion template (none when empty)
    bool exploded = false;
    std::array<engine::Collider2D*, 16> results{};

    void Explode();

protected:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    engine::Routine Explosion();
};

} // namespace Korvella::Core
