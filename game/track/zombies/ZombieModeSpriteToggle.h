#pragma once
// Shows a sprite only in zombie mode (or, with `enabledOnZombieMode` off, only outside it),
// decided once, when first enabled.
#include "game/core/dev/GameTests.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace Korvella::Core {

class ZombieModeSpriteToggle : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    bool enabledOnZombieMode = true;

protected:
    void OnEnable() override {
        if (decided_) return;
        decided_ = true;
        if (auto* r = spriteRenderer.lock()) r->SetEnabled(GameTests::Switches().zombieMode == enabledOnZombieMode);
    }

private:
    bool decided_ = false;
};

} // namespace Korvella::Core
