#pragma once
// A spectator from the pool: a random look (seeded) and a random cheering pace (unseeded)
// each time it is switched on.
#include "game/core/pools/PooledObject.h"
#include "game/core/util/Ulvo.h"

#include "engine/core/Object.h"
#include "engine/platform/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <memory>
#include <vector>

namespace Korvella::Core {

class CrowdPerson : public PooledObject {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    float animationSpeed = 1;   // the cheering animation's pace

    void Init() override {
        PooledObject::Init();
        RandomSprite();
    }

protected:
    void OnEnable() override {
        RandomSprite();
        animationSpeed = engine::Random::Range(0.6f, 1.2f);
    }

private:
    void RandomSprite() {
        if (sprites.empty()) return;
        if (auto* r = spriteRenderer.lock()) r->sprite = Ulvo::GetRandomItem(sprites);
    }
};

} // namespace Korvella::Core
