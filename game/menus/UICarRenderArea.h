#pragma once
// The garage's large display of the selected car: its picture dropping in, its name (or
// "????" while locked) and, for a car shown on a page other than its class's, the class.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "game/menus/UICar.h"

namespace Korvella::Core {

class UICarRenderArea final : public engine::Behaviour {
public:
    engine::Ref<engine::Label> carName, classTitle;
    engine::Ref<UICar> car;

    static UICarRenderArea& Create(engine::Transform& parent, glm::vec2 position);

    void OnSelectedCarChange(int id);

    void Start() override;

private:
    engine::Subscription changed_;
};

} // namespace Korvella::Core
