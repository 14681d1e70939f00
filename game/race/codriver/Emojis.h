#pragma once
// The bubble over a car after a take-down, an overtake, a bump and the like: one face at a time,
// upright on screen, for two seconds of real time. None in the first three seconds of a race.
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <memory>
#include <vector>

namespace Korvella::Core {

class Emojis final : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    std::vector<std::shared_ptr<engine::Sprite>> positiveSprites, negativeSprites;
    float duration = 2;
    bool showingEmoji = false;
    float showingTime = 0;

    // A hidden bubble on an object of its own over `car` (the car's object).
    static Emojis& Create(engine::GameObject& car);

    void ShowPositive() { Show(positiveSprites); }
    void ShowNegative() { Show(negativeSprites); }

    void LateUpdate() override;   // after the frame's moves, so the bubble stays upright

private:
    void Show(const std::vector<std::shared_ptr<engine::Sprite>>& sprites);
};

} // namespace Korvella::Core
