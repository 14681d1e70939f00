#pragma once
// Shows a scene object only in zombie mode (or, with `enabledOnZombieMode` off, only outside
// it), decided once, when first enabled.
#include "game/core/dev/GameTests.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Korvella::Core {

class ZombieModeToggle : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> go;
    bool enabledOnZombieMode = true;

protected:
    void OnEnable() override {
        if (decided_) return;
        decided_ = true;
        if (auto* object = go.lock()) object->SetActive(GameTests::Switches().zombieMode == enabledOnZombieMode);
    }

private:
    bool decided_ = false;
};

} // namespace Korvella::Core
