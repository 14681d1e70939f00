#pragma once
// A wrecked car left on the road as an obstacle: a body, a window and a shadow drawn like a
// car's stack. A car that hits it blows it up (Car::OnCollisionEnter2D) and takes the game
// data's wreck damage.
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

#include <memory>

namespace Korvella::Core {

class CarWreck final : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> bodySpriteRenderer, windowSpriteRenderer, shadowSpriteRenderer;
    std::shared_ptr<engine::Sprite> bodySprite, windowSprite;
    float z = 0.2f;   // depth step between the layers

    // Puts the sprites on the layers and stacks them: the body at -z, the window at -2z.
    void SetUp();
    // Five explosions where it stood, then it is gone.
    void Explode();

private:
    bool exploded_ = false;   // two cars may hit it in the same physics step
};

} // namespace Korvella::Core
